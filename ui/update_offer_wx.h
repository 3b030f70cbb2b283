#pragma once

// Makes the update offer ask with a Yes/No message box with the question icon.
void InstallUpdateQuestionBox();

// Lets the start-up make its network requests beside the opening window and
// hand the result to the UI thread. Call StopStartupCheck before the
// application object goes away.
void RunStartupCheckInBackground();
void StopStartupCheck();
