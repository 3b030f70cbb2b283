#pragma once

#include <optional>
#include <span>
#include <string_view>

// One text resource compiled into the program.
struct EmbeddedResource {
    int id;
    const unsigned char* data;
    size_t size;
};

// Every resource compiled into the program, from the generated table.
std::span<const EmbeddedResource> EmbeddedResources();

// The bytes of the resource with this id, or nothing when the program has none.
std::optional<std::string_view> FindEmbeddedResource(int id);
