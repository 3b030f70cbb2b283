#include "core/result_file.h"

#include <cstdio>
#include <ctime>

#include "core/app_state.h"
#include "core/project_file.h"
#include "core/tag_codec.h"
#include "platform/safe_file.h"
#include "platform/text_file.h"
#include "platform/unicode.h"

namespace {

constexpr size_t kFlushBytes = 1 << 22;

std::wstring ResultFilePath(const CProjectSettings& project) {
    return project.m_filePath + L".root";
}

// Appends a line as UTF-16LE with every LF written as CR LF, as a text-mode
// stream writes it.
void AppendUtf16Line(std::string& out, std::wstring_view line) {
    for (wchar_t c : line) {
        if (c == L'\n') out.append("\r\0", 2);
        if (static_cast<uint32_t>(c) < 0x10000) {
            out += static_cast<char>(c & 0xFF);
            out += static_cast<char>((c >> 8) & 0xFF);
        } else {
            out += WideToUtf16Le(std::wstring_view(&c, 1));
        }
    }
    out.append("\r\0\n\0", 4);
}

// Splits decoded text into lines (LF included) and hands each complete one on;
// returns the unfinished rest.
template <typename OnLine>
std::wstring SplitLines(std::wstring text, OnLine&& onLine) {
    size_t start = 0;
    for (size_t lf; (lf = text.find(L'\n', start)) != std::wstring::npos; start = lf + 1) {
        onLine(std::wstring_view(text).substr(start, lf + 1 - start));
    }
    return text.substr(start);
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
    std::FILE* file = std::fopen(NativePath(ResultFilePath(m_project)).c_str(), "rb");
    if (!file) return false;

    auto addRecord = [this](std::wstring_view line) {
        auto* record = new CUrlRecord;
        ParseResultLine(line, *record);
        InsertRecord(record);
    };
    // Read in chunks so a large result never sits in memory twice.
    std::string bytes(kFlushBytes, '\0');
    std::string pending;
    std::wstring rest;
    bool first = true;
    bool utf8 = false;
    size_t n;
    while ((n = std::fread(bytes.data(), 1, bytes.size(), file)) > 0) {
        pending.append(bytes, 0, n);
        if (first) {
            if (pending.size() < 3 && !std::feof(file)) continue;
            first = false;
            if (pending.starts_with("\xFF\xFE")) {
                pending.erase(0, 2);
            } else if (pending.starts_with("\xEF\xBB\xBF")) {
                pending.erase(0, 3);
                utf8 = true;
            }
        }
        // Decode only whole characters; an unfinished one waits for the next chunk.
        size_t usable = utf8 ? pending.rfind('\n') + 1 : pending.size() & ~size_t{1};
        if (!utf8 && usable >= 2 && (static_cast<unsigned char>(pending[usable - 1]) & 0xFC) == 0xD8) {
            usable -= 2;  // a high surrogate waits for its partner
        }
        if (usable == 0) continue;
        std::wstring text = rest + (utf8 ? Utf8ToWide(std::string_view(pending).substr(0, usable))
                                         : Utf16LeToWide(std::string_view(pending).substr(0, usable)));
        pending.erase(0, usable);
        // CR LF reads as LF. The CR may stay in the line handed on: every element
        // ends before the line end, so it changes no value read.
        rest = SplitLines(std::move(text), addRecord);
    }
    const bool readAll = !std::ferror(file);
    std::fclose(file);
    return readAll;
}
