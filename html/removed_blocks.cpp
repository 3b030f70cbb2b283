/*
 * Builds the radix tree of reversed blocks, one block at a time. Insert walks down from the root
 * by the first character of each edge. Where the block leaves an edge partway, the edge is split;
 * the unmatched rest becomes a new leaf. The time is recorded on the node where the block ends,
 * and each node passed gets its time range widened. Because each insert comes later than the ones
 * before, every node's list of times stays ascending.
 */
#include "html/removed_blocks.h"

#include <algorithm>

uint32_t CRemovedBlocks::EarliestTime(uint32_t node, uint32_t from) const {
    const int32_t index = m_nodes[node].times;
    if (index < 0) return kNever;
    const std::vector<uint32_t>& times = m_times[index];
    // The ascending times allow a binary search: with times {3, 7, 9}, from 5 gives 7 and from 10
    // gives kNever.
    const auto it = std::lower_bound(times.begin(), times.end(), from);
    return it == times.end() ? kNever : *it;
}

void CRemovedBlocks::Insert(std::wstring_view reversed, uint32_t time) {
    uint32_t node = 0;
    size_t i = 0;
    while (i < reversed.size()) {
        uint32_t child = Child(node, reversed[i]);
        if (child == 0) {
            node = AddLeaf(node, reversed.substr(i), time);
            break;
        }
        const size_t length = m_nodes[child].labelLength;
        // Child matched the edge's first character, so the comparison starts at the second.
        size_t common = 1;
        while (common < length && i + common < reversed.size() &&
               LabelChar(child, common) == reversed[i + common]) {
            ++common;
        }
        // The middle node keeps the matched part; the old child keeps the rest below it.
        if (common < length) child = Split(node, child, common);
        Touch(child, time);
        i += common;
        node = child;
    }
    if (m_nodes[node].times < 0) {
        m_nodes[node].times = static_cast<int32_t>(m_times.size());
        m_times.emplace_back();
    }
    m_times[m_nodes[node].times].push_back(time);
}

uint32_t CRemovedBlocks::AddLeaf(uint32_t parent, std::wstring_view label, uint32_t time) {
    Node leaf;
    leaf.labelStart = m_labels.size();
    leaf.labelLength = label.size();
    m_labels.insert(m_labels.end(), label.begin(), label.end());
    const auto index = static_cast<uint32_t>(m_nodes.size());
    m_nodes.push_back(leaf);
    m_children[Key(parent, label[0])] = index;
    Touch(index, time);
    return index;
}

// Cuts the edge into child after length characters; returns the new middle node.
uint32_t CRemovedBlocks::Split(uint32_t parent, uint32_t child, size_t length) {
    Node middle = m_nodes[child];
    middle.labelLength = length;
    // The middle node keeps the child's time range, since every block that passes the child passes
    // it too; no block ends there yet.
    middle.times = -1;
    const auto index = static_cast<uint32_t>(m_nodes.size());
    m_nodes.push_back(middle);
    m_nodes[child].labelStart += length;
    m_nodes[child].labelLength -= length;
    m_children[Key(parent, LabelChar(index, 0))] = index;
    m_children[Key(index, LabelChar(child, 0))] = child;
    return index;
}

void CRemovedBlocks::Touch(uint32_t node, uint32_t time) {
    // The first time a node sees sets minTime; later ones, never earlier, only move maxTime.
    if (m_nodes[node].minTime == 0) m_nodes[node].minTime = time;
    m_nodes[node].maxTime = time;
}
