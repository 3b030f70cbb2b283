#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <vector>

// The blocks a marked-block removal has taken out, each with the times (removal
// numbers) at which it went, stored reversed in a radix tree: the blocks that
// end at some place of a text are found by walking the text backwards from there.
class CRemovedBlocks {
public:
    static constexpr uint32_t kNever = std::numeric_limits<uint32_t>::max();

    // A node and the edge into it.
    struct Node {
        size_t labelStart = 0;  // the edge into the node, in m_labels
        size_t labelLength = 0;
        uint32_t minTime = 0;  // over the blocks whose reversed text passes here
        uint32_t maxTime = 0;
        int32_t times = -1;  // index into m_times when a block ends here
    };

    // An empty tree: the root alone.
    CRemovedBlocks() : m_nodes(1) {}

    // The node of an index; 0 is the root.
    const Node& At(uint32_t node) const { return m_nodes[node]; }
    // Character k of the edge into the node.
    wchar_t LabelChar(uint32_t node, size_t k) const {
        return m_labels[m_nodes[node].labelStart + k];
    }
    // The child whose edge starts with c; 0 (the root) when there is none.
    uint32_t Child(uint32_t node, wchar_t c) const {
        const auto it = m_children.find(Key(node, c));
        return it == m_children.end() ? 0 : it->second;
    }
    // The earliest removal at or after from of the block ending at the node;
    // kNever when there is none.
    uint32_t EarliestTime(uint32_t node, uint32_t from) const;
    // Adds a block, given reversed, removed at time (later than every time before).
    void Insert(std::wstring_view reversed, uint32_t time);

private:
    static uint64_t Key(uint32_t node, wchar_t c) {
        return (uint64_t{node} << 32) | static_cast<uint32_t>(c);
    }
    uint32_t AddLeaf(uint32_t parent, std::wstring_view label, uint32_t time);
    uint32_t Split(uint32_t parent, uint32_t child, size_t length);
    void Touch(uint32_t node, uint32_t time);

    std::vector<Node> m_nodes;
    std::vector<wchar_t> m_labels;
    std::unordered_map<uint64_t, uint32_t> m_children;
    std::vector<std::vector<uint32_t>> m_times;
};
