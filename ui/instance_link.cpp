/*
 * Keeps one running instance per user with a wxSingleInstanceChecker lock and a wxServer on a
 * socket in a folder that only the user can enter. The expected order is Check first. When it
 * reports kFirst, Listen follows; when another instance runs, RequestShowUi follows. The socket
 * path is the folder plus a fixed file name. An empty folder makes Check fail before any lock or
 * socket is used. A request is answered only for the one show topic, and its handler runs later on
 * the UI thread.
 */
#include "ui/instance_link.h"

#include <sys/stat.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/utils.h>

namespace {

class CShowUiConnection : public wxConnection {
public:
    explicit CShowUiConnection(std::function<void()> onShowUi) : m_onShowUi(std::move(onShowUi)) {}

    // Any other topic is refused; the data, its size and its format are ignored.
    bool OnExecute(const wxString& topic, const void*, size_t, wxIPCFormat) override {
        if (topic != kShowUiTopic) {
            return false;
        }
        // The request carries nothing else: whatever it says, it only shows the window.
        wxTheApp->CallAfter(m_onShowUi);
        return true;
    }

private:
    std::function<void()> m_onShowUi;
};

class CShowUiServer : public wxServer {
public:
    explicit CShowUiServer(std::function<void()> onShowUi) : m_onShowUi(std::move(onShowUi)) {}

    // Returning null refuses a connection on any other topic.
    wxConnectionBase* OnAcceptConnection(const wxString& topic) override {
        return topic == kShowUiTopic ? new CShowUiConnection(m_onShowUi) : nullptr;
    }

private:
    std::function<void()> m_onShowUi;
};

// A folder that only this user can enter, created when missing.
bool IsPrivateFolder(const wxString& folder) {
    const std::string path = folder.utf8_string();
    // mkdir fails on an existing folder and the lstat that follows decides either way. lstat does
    // not follow a symbolic link, so a link to a folder is refused. The owner must be this user,
    // and every group and other permission bit must be clear.
    mkdir(path.c_str(), 0700);
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid() &&
           (info.st_mode & 077) == 0;
}

}  // namespace

wxString RuntimeFolder() {
    wxString folder;
    // An unset or empty variable, or a folder that fails the check, falls back to a folder under
    // the temporary folder.
    if (wxGetEnv("XDG_RUNTIME_DIR", &folder) && !folder.empty() && IsPrivateFolder(folder)) {
        return folder.EndsWith("/") ? folder : folder + "/";
    }
    // The user id in the name keeps users apart, so uid 1000 gives a folder whose name ends in
    // -1000.
    folder = wxFileName::GetTempDir() + wxString::Format("/quillmere-%lu", (unsigned long)getuid());
    return IsPrivateFolder(folder) ? folder + "/" : wxString();
}

CInstanceLink::CInstanceLink() : m_folder(RuntimeFolder()) {}

CInstanceLink::CInstanceLink(const wxString& folder) : m_folder(folder) {}

CInstanceLink::~CInstanceLink() = default;

wxString CInstanceLink::SocketPath() const { return m_folder + "quillmere.socket"; }

InstanceCheck CInstanceLink::Check() {
    if (m_folder.empty()) {
        return InstanceCheck::kLockFailed;
    }
    // The checker stays in m_lock for the object's life and is reset on failure, so no half-made
    // lock remains.
    m_lock = std::make_unique<wxSingleInstanceChecker>();
    if (!m_lock->Create(kInstanceName, m_folder)) {
        m_lock.reset();
        return InstanceCheck::kLockFailed;
    }
    return m_lock->IsAnotherRunning() ? InstanceCheck::kAnotherRunning : InstanceCheck::kFirst;
}

bool CInstanceLink::Listen(std::function<void()> onShowUi) {
    auto server = std::make_unique<CShowUiServer>(std::move(onShowUi));
    // A socket left by a crashed instance is replaced: we hold the lock.
    if (!server->Create(SocketPath())) {
        return false;
    }
    m_server = std::move(server);
    return true;
}

bool CInstanceLink::RequestShowUi() {
    wxClient client;
    // With a path as the service, wxClient connects over a Unix domain socket; the host argument
    // is not used to find the peer.
    std::unique_ptr<wxConnectionBase> connection(
        client.MakeConnection("localhost", SocketPath(), kShowUiTopic));
    if (!connection) {
        return false;
    }
    const bool sent = connection->Execute(kShowUiTopic);
    // The connection is disconnected before the unique_ptr deletes it at the end of the scope.
    connection->Disconnect();
    return sent;
}
