#pragma once

#include <functional>
#include <string>

// Asks the user a yes/no question in a box owned by the window (may be none);
// true on Yes. The window library installs a message box; tests a recorder.
// Without one every question is answered No.
using QuestionHandler =
    std::function<bool(void* ownerWindow, const std::wstring& text, const std::wstring& caption)>;
void SetQuestionHandler(QuestionHandler handler);
bool AskQuestion(void* ownerWindow, const std::wstring& text, const std::wstring& caption);

// UI text of the message after a manual check that could not download the version file.
constexpr int kUpdateCheckFailedText = 43;
// UI text of the message after a manual check that found nothing newer.
constexpr int kLatestVersionText = 41;
// Caption of both messages and of the offer.
constexpr int kUpdateCheckCaption = 40;

// The "checkupdate" command: downloads the version file, shows the offer when
// it names a newer version, and otherwise returns the UI text the caller shows
// as information under kUpdateCheckCaption; 0 when the offer was shown.
int CheckForUpdateNow(void* ownerWindow);
