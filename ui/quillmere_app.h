#pragma once

#include <wx/app.h>

// The application object: prepares the process, keeps the program to one
// instance per user and runs the main window, whose modal loop is the
// program's main loop.
class CQuillmereApp : public wxApp {
public:
    // Runs the program; returns the process exit code.
    int InitInstance();

    bool OnInit() override { return true; }
};

wxDECLARE_APP(CQuillmereApp);
