#pragma once

#include <functional>
#include <memory>

#include <wx/ipc.h>
#include <wx/snglinst.h>

// One running instance per user: the first start holds a lock and listens on a
// Unix socket in the user's runtime folder; a later start asks it to show its
// main window and ends.

// Name of the lock, as the running instance announces itself.
inline constexpr char kInstanceName[] = "TORVIX_VYNQ_APPLICATION";
// The one request a later start sends.
inline constexpr char kShowUiTopic[] = "WM_VYNQ_SHOWUI";

// The user's runtime folder ($XDG_RUNTIME_DIR, else a private folder under the
// temporary folder), ending in "/"; empty when none can be had.
wxString RuntimeFolder();

enum class InstanceCheck { kFirst, kAnotherRunning, kLockFailed };

// Holds the lock for the life of the process and answers later starts.
class CInstanceLink {
public:
    CInstanceLink();
    // The same in a given folder (ending in "/").
    explicit CInstanceLink(const wxString& folder);
    ~CInstanceLink();

    // Takes the lock in the runtime folder.
    InstanceCheck Check();
    // Starts answering later starts; onShowUi runs on the UI thread.
    bool Listen(std::function<void()> onShowUi);
    // Stops answering; requests that arrive later find nobody.
    void StopListening() { m_server.reset(); }
    // Asks the running instance to show its main window; false when it could not be reached.
    bool RequestShowUi();

    wxString SocketPath() const;

private:
    std::unique_ptr<wxSingleInstanceChecker> m_lock;
    std::unique_ptr<wxServer> m_server;
    wxString m_folder;
};
