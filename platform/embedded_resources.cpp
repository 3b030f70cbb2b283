/*
 * Finds a resource by a linear search of the generated table; the first entry with the id wins.
 */
#include "platform/embedded_resources.h"

std::optional<std::string_view> FindEmbeddedResource(int id) {
    for (const auto& r : EmbeddedResources()) {
        if (r.id == id) return std::string_view(reinterpret_cast<const char*>(r.data), r.size);
    }
    return std::nullopt;
}
