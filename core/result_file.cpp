#include "core/result_file.h"

#include <algorithm>
#include <cstdio>
#include <future>
#include <memory>
#include <thread>
#include <ctime>

#include "core/app_state.h"
#include "core/project_file.h"
#include "core/tag_codec.h"
#include "platform/safe_file.h"
#include "platform/text_file.h"
#include "platform/unicode.h"

namespace {

constexpr size_t kFlushBytes = 1 << 22;
// Large enough to give every core a share of the lines to parse.
constexpr size_t kReadBytes = 1 << 24;

std::wstring ResultFilePath(const CProjectSettings& project) {
    return project.m_filePath + kResultFileSuffix;
}

// Appends a line and its line end (CR LF) as UTF-16LE.
void AppendUtf16Line(std::string& out, std::wstring_view line) {
    for (wchar_t c : line) {
        if (static_cast<uint32_t>(c) < 0x10000) {
            out += static_cast<char>(c & 0xFF);
            out += static_cast<char>((c >> 8) & 0xFF);
        } else {
            out += WideToUtf16Le(std::wstring_view(&c, 1));
        }
    }
    out.append("\r\0\n\0", 4);
}

// Decodes and parses result lines on several threads (a line needs nothing but
// itself) and returns the records in line order.
std::vector<CUrlRecord*> ParseLines(const std::vector<std::string_view>& lines, bool utf8) {
    std::vector<CUrlRecord*> records(lines.size());
    auto parseRange = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            auto record = std::make_unique<CUrlRecord>();
            ParseResultLine(utf8 ? Utf8ToWide(lines[i]) : Utf16LeToWide(lines[i]), *record);
            records[i] = record.release();
        }
    };
    // A thread is worth starting only for a few thousand lines.
    const size_t workers = std::clamp<size_t>(lines.size() / 2048, 1,
                                              std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::future<void>> tasks;
    const size_t share = (lines.size() + workers - 1) / workers;
    for (size_t from = share; from < lines.size(); from += share) {
        tasks.push_back(std::async(std::launch::async, parseRange, from,
                                   std::min(lines.size(), from + share)));
    }
    parseRange(0, std::min(lines.size(), share));
    for (auto& task : tasks) task.get();
    return records;
}

// Where the next line feed begins, at or after from: the byte 0A in UTF-8, the
// unit 0A 00 at an even offset in UTF-16LE. The units are read in pairs, not
// searched byte by byte, so that text of 0A bytes costs no more than other text.
size_t FindLineFeed(std::string_view bytes, size_t from, bool utf8) {
    if (utf8) return bytes.find('\n', from);
    for (size_t at = from + (from & 1); at + 1 < bytes.size(); at += 2) {
        if (bytes[at] == '\n' && bytes[at + 1] == '\0') return at;
    }
    return std::string_view::npos;
}

// Cuts the complete lines (each with its line end) off the front of the bytes;
// returns where the unfinished rest begins. The search for line ends starts at
// searched, which it leaves where the next search must start: an unfinished
// line is then never read twice, however many reads it spans.
size_t CutLines(std::string_view bytes, bool utf8, size_t& searched,
                std::vector<std::string_view>& lines) {
    size_t start = 0;
    for (size_t at = searched; (at = FindLineFeed(bytes, at, utf8)) != std::string_view::npos;) {
        const size_t end = utf8 ? at + 1 : at + 2;
        lines.push_back(bytes.substr(start, end - start));
        start = at = end;
    }
    // A UTF-16LE unit whose second byte has not come yet is looked at again.
    searched = std::max(start, utf8 ? bytes.size() : bytes.size() & ~size_t{1});
    return start;
}

}  // namespace

std::wstring FormatResultLine(const CUrlRecord& r) {
    std::wstring line;
    line.reserve(512 + r.m_uri.size() + r.m_title.size() + r.m_description.size());
    AppendTagInt(line, L"ID", r.m_id);
    if (r.m_external) {
        AppendTagInt(line, L"ISE", 1);
    } else {
        AppendTagInt(line, L"ISEXT", 0);
    }
    AppendTagString(line, L"URI", r.m_uri);
    AppendTagInt(line, L"SIN", r.m_statusCode);
    AppendTagString(line, L"STX", r.m_statusText);
    AppendTagString(line, L"CON", r.m_contentType);
    AppendTagString(line, L"MD5", r.m_checksum);
    AppendTagInt(line, L"SIZ", r.m_size);
    AppendTagInt(line, L"ERR", r.m_errorCount);
    line += TagIntArray(L"LIN", r.m_linksIn);
    line += TagIntArray(L"LOU", r.m_linksOut);
    line += TagStringArray(L"ANC", r.m_anchors);
    AppendTagString(line, L"TIT", r.m_title);
    AppendTagString(line, L"CHR", r.m_charset);
    AppendTagInt(line, L"DEP", r.m_depth);
    AppendTagString(line, L"DSC", r.m_description);
    AppendTagString(line, L"KYW", r.m_keywords);
    AppendTagInt(line, L"JSO", r.m_hasJsonLd ? 1 : 0);
    AppendTagString(line, L"MRD", r.m_metaRefresh);
    AppendTagString(line, L"ROB", r.m_metaRobots);
    AppendTagString(line, L"CAN", r.m_canonical);
    AppendTagString(line, L"LAN", r.m_pageLanguage);
    // The last guard: a value that still holds a line break must not cut its
    // record in two.
    BlankOutLineBreaks(line);
    return line;
}

void ParseResultLine(std::wstring_view line, CUrlRecord& r) {
    const CTagReader reader(line);
    r.m_id = reader.Int(L"ID");
    r.m_external = reader.Int(L"ISE") != 0;
    r.m_done = true;
    r.m_dispatched = false;
    r.m_uri = reader.String(L"URI");
    r.m_statusCode = reader.Int(L"SIN");
    r.m_statusText = reader.String(L"STX");
    r.m_contentType = reader.String(L"CON");
    r.m_checksum = reader.String(L"MD5");
    r.m_size = reader.Int64(L"SIZ");
    r.m_errorCount = reader.Int(L"ERR");
    reader.IntArray(r.m_linksIn, L"LIN");
    reader.IntArray(r.m_linksOut, L"LOU");
    reader.StringArray(r.m_anchors, L"ANC");
    r.m_title = reader.String(L"TIT");
    r.m_charset = reader.String(L"CHR");
    r.m_depth = reader.Int(L"DEP");
    r.m_description = reader.String(L"DSC");
    r.m_keywords = reader.String(L"KYW");
    r.m_hasJsonLd = reader.Int(L"JSO") != 0;
    r.m_metaRefresh = reader.String(L"MRD");
    r.m_metaRobots = reader.String(L"ROB");
    r.m_canonical = reader.String(L"CAN");
    r.m_pageLanguage = reader.String(L"LAN");
}

bool CAppState::SaveResults() {
    if (!m_records) return false;
    CSafeFileWriter writer(ResultFilePath(m_project));
    if (!writer.IsOk()) return false;
    std::string buffer("\xFF\xFE", 2);
    for (const CUrlRecord* r = m_records; r; r = r->m_next) {
        AppendUtf16Line(buffer, FormatResultLine(*r));
        if (buffer.size() >= kFlushBytes) {
            writer.Write(buffer);
            buffer.clear();
        }
    }
    writer.Write(buffer);
    // The old file and LAST stay as they were unless the whole file was written.
    if (!writer.Commit()) return false;

    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    m_project.m_lastScan = FormatScanDate(local, m_ui.m_language);
    SaveProject();
    return true;
}

bool CAppState::LoadResults() {
    if (m_project.m_filePath.empty()) return false;
    FreeRecords();
    const CFileHandle file = OpenFile(ResultFilePath(m_project), "rb");
    if (!file) return false;

    // Read in chunks so a large result never sits in memory twice; a small
    // file gets a chunk of its own size (the chunk is zero-filled first).
    size_t chunkBytes = kReadBytes;
    if (std::fseek(file.get(), 0, SEEK_END) == 0) {
        const long size = std::ftell(file.get());
        if (size >= 0) chunkBytes = std::clamp<size_t>(static_cast<size_t>(size) + 1, 4, kReadBytes);
        std::rewind(file.get());
    }
    std::string pending;
    size_t searched = 0;
    bool first = true;
    bool utf8 = false;
    std::vector<std::string_view> lines;
    for (;;) {
        const size_t kept = pending.size();
        pending.resize(kept + chunkBytes);
        const size_t n = std::fread(pending.data() + kept, 1, chunkBytes, file.get());
        pending.resize(kept + n);
        if (n == 0) break;
        if (first) {
            if (pending.size() < 3 && !std::feof(file.get())) continue;
            first = false;
            std::string_view text = pending;
            utf8 = TakeByteOrderMark(text, TextEncoding::Utf16Le) == TextEncoding::Utf8;
            pending.erase(0, pending.size() - text.size());
        }
        // CR LF reads as LF: the CR may stay in the line, as every element ends
        // before it. Text after the last line end waits for more, or is dropped.
        lines.clear();
        const size_t cut = CutLines(pending, utf8, searched, lines);
        for (CUrlRecord* record : ParseLines(lines, utf8)) InsertRecord(record);
        // What stays is less than one read unless nothing was cut, which moves nothing.
        pending.erase(0, cut);
        searched -= cut;
    }
    return !std::ferror(file.get());
}
