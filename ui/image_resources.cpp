/*
 * Loads the windows' images from SVG files in res/img under the program folder and renders them to
 * bitmaps. A file's id is the number its name starts with. The folder is scanned once and the map
 * from id to path is kept for the rest of the run. LoadBitmapResource renders an image at the
 * width and height its root element declares. LoadProgramIcons renders the two icon images at
 * fixed square sizes into one bundle.
 */
#include "ui/image_resources.h"

#include <wx/bmpbndl.h>

#include <filesystem>
#include <map>
#include <regex>

#include "core/app_state.h"
#include "platform/text_file.h"
#include "platform/unicode.h"

namespace {

constexpr int kProgramIcon = 130;
constexpr int kProgramSmallIcon = 131;

std::filesystem::path ImageFolder() {
    return std::filesystem::path(NativePath(g_appState.m_paths.m_programFolder)) / "res" / "img";
}

// File of each image id, found once per run.
const std::map<int, std::filesystem::path>& ImageFiles() {
    // A function-local static, filled on the first call, so files added to the folder later are
    // not seen. A missing or unreadable folder leaves the map empty, because the error_code
    // overload throws no exception.
    static const std::map<int, std::filesystem::path> files = [] {
        std::map<int, std::filesystem::path> found;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(ImageFolder(), error)) {
            const std::string name = entry.path().filename().string();
            if (entry.path().extension() != ".svg" || name.empty() || !isdigit(name[0])) {
                continue;
            }
            // stoi reads the leading digits, so a file named 130_x.svg gets id 130. When two files
            // share a number, emplace keeps the first one found, and the directory's order decides
            // which that is.
            found.emplace(std::stoi(name), entry.path());
        }
        return found;
    }();
    return files;
}

std::optional<std::string> ReadImage(int id) {
    const auto& files = ImageFiles();
    const auto it = files.find(id);
    if (it == files.end()) {
        return std::nullopt;
    }
    return ReadFileBytes(Utf8ToWide(it->second.string()));
}

wxBitmap RenderSvg(const std::string& svg, const wxSize& size) {
    // FromSVG is never asked for an empty size, so a file that declares no size gives an invalid
    // bitmap.
    if (size.x <= 0 || size.y <= 0) {
        return wxBitmap();
    }
    return wxBitmapBundle::FromSVG(reinterpret_cast<const wxByte*>(svg.data()), svg.size(), size)
        .GetBitmap(size);
}

// Pixel size an SVG file declares; 0 x 0 when it declares none.
wxSize ReadSvgSize(const std::string& svgText) {
    // Only the first svg start tag is searched, and only digits quoted right after the equals sign
    // count, so a width of 100% reads as 100, 12.5 reads as 12, and a missing attribute gives 0 x
    // 0.
    static const std::regex root(R"(<svg\b[^>]*>)");
    static const std::regex width(R"(\swidth\s*=\s*["']\s*(\d+))");
    static const std::regex height(R"(\sheight\s*=\s*["']\s*(\d+))");
    std::smatch element;
    if (!std::regex_search(svgText, element, root)) {
        return wxSize(0, 0);
    }
    const std::string tag = element.str();
    std::smatch w;
    std::smatch h;
    if (!std::regex_search(tag, w, width) || !std::regex_search(tag, h, height)) {
        return wxSize(0, 0);
    }
    return wxSize(std::stoi(w[1]), std::stoi(h[1]));
}

}  // namespace

wxBitmap LoadBitmapResource(int id) {
    const std::optional<std::string> svg = ReadImage(id);
    return svg ? RenderSvg(*svg, ReadSvgSize(*svg)) : wxBitmap();
}

wxIconBundle LoadProgramIcons() {
    wxIconBundle icons;
    // A size that fails to render is left out of the bundle rather than added as an invalid icon.
    auto add = [&icons](const std::string& svg, int size) {
        const wxBitmap bitmap = RenderSvg(svg, wxSize(size, size));
        if (bitmap.IsOk()) {
            wxIcon icon;
            icon.CopyFromBitmap(bitmap);
            icons.AddIcon(icon);
        }
    };
    if (const std::optional<std::string> small = ReadImage(kProgramSmallIcon)) {
        add(*small, 16);
    }
    if (const std::optional<std::string> big = ReadImage(kProgramIcon)) {
        // The small image is used only for 16 pixels; the large one covers every size from 24 to
        // 256.
        for (int size : {24, 32, 48, 64, 128, 256}) {
            add(*big, size);
        }
    }
    return icons;
}
