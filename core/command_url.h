#pragma once

// The host that the page links run commands through. It is reserved (".invalid"
// never resolves), so no real site can answer under it; the main window cancels
// every navigation to it and runs the command its address names.
inline constexpr wchar_t kCommandHost[] = L"quillmere.invalid";

// The start of every command address: a command word follows, and for project
// rows a "?" and the project index.
inline constexpr wchar_t kCommandUrlPrefix[] = L"http://quillmere.invalid/";
