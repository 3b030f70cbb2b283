#include <cstdio>

#include <wx/init.h>

#include "ui/quillmere_app.h"

wxIMPLEMENT_APP_NO_MAIN(CQuillmereApp);

// The program's own entry, so that its exit codes are its own.
int main(int argc, char** argv) {
    if (!wxEntryStart(argc, argv)) {
        std::fputs("quillmere: cannot open the display\n", stderr);
        return 1;
    }
    int code = 1;
    if (wxTheApp->CallOnInit()) {
        code = wxGetApp().InitInstance();
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return code;
}
