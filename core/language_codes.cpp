/*
 * Holds a fixed table of language codes and hands it out as a read-only span over the static
 * array, which lives as long as the program, so the span stays valid.
 */
#include "core/language_codes.h"

namespace {

// Table order is kept, and "kl", "gv", "ii" and "ss" each stand twice, so the number of entries is
// not the number of distinct codes.
const wchar_t* const kLanguageCodes[] = {
    L"ab", L"aa", L"af", L"ak", L"sq", L"am", L"ar", L"an", L"hy", L"as", L"av", L"ae",
    L"ay", L"az", L"bm", L"ba", L"eu", L"be", L"bn", L"bh", L"bi", L"bs", L"br", L"bg",
    L"my", L"ca", L"ch", L"ce", L"ny", L"zh", L"zh-Hans", L"zh-Hant", L"cv", L"kw", L"co", L"cr",
    L"hr", L"cs", L"da", L"dv", L"nl", L"dz", L"en", L"eo", L"et", L"ee", L"fo", L"fj",
    L"fi", L"fr", L"ff", L"gl", L"gd", L"gv", L"ka", L"de", L"el", L"kl", L"gn", L"gu",
    L"ht", L"ha", L"he", L"hz", L"hi", L"ho", L"hu", L"is", L"io", L"ig", L"id", L"in",
    L"ia", L"ie", L"iu", L"ik", L"ga", L"it", L"ja", L"jv", L"kl", L"kn", L"kr", L"ks",
    L"kk", L"km", L"ki", L"rw", L"rn", L"ky", L"kv", L"kg", L"ko", L"ku", L"kj", L"lo",
    L"la", L"lv", L"li", L"ln", L"lt", L"lu", L"lg", L"lb", L"gv", L"mk", L"mg", L"ms",
    L"ml", L"mt", L"mi", L"mr", L"mh", L"mo", L"mn", L"na", L"nv", L"ng", L"nd", L"ne",
    L"no", L"nb", L"nn", L"ii", L"oc", L"oj", L"cu", L"or", L"om", L"os", L"pi", L"ps",
    L"fa", L"pl", L"pt", L"pa", L"qu", L"rm", L"ro", L"ru", L"se", L"sm", L"sg", L"sa",
    L"sr", L"sh", L"st", L"tn", L"sn", L"ii", L"sd", L"si", L"ss", L"sk", L"sl", L"so",
    L"nr", L"es", L"su", L"sw", L"ss", L"sv", L"tl", L"ty", L"tg", L"ta", L"tt", L"te",
    L"th", L"bo", L"ti", L"to", L"ts", L"tr", L"tk", L"tw", L"ug", L"uk", L"ur", L"uz",
    L"ve", L"vi", L"vo", L"wa", L"cy", L"wo", L"fy", L"xh", L"yi", L"ji", L"yo", L"za",
    L"zu",
};

}  // namespace

// The span's length is taken from the array at compile time.
std::span<const wchar_t* const> AcceptedLanguageCodes() { return kLanguageCodes; }
