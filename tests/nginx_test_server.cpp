/*
 * Starts a real nginx on a loopback port for a test and stops it again. The constructor writes a
 * configuration that keeps every file nginx writes (pid, error log, temporary bodies) inside the
 * test's work folder. It then runs nginx and sets m_port only once the port accepts connections.
 * The destructor reads the pid file nginx wrote and asks the master process to end.
 */
#include "tests/nginx_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/unicode.h"
#include "tests/http_test_server.h"

namespace {

bool AcceptsConnections(int port) {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(uint16_t(port));
    const bool connected =
        ::connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(probe);
    return connected;
}

}  // namespace

NginxTestServer::NginxTestServer(const std::wstring& root) {
    namespace fs = std::filesystem;
    // File names are appended straight to work, so these paths rely on it ending with a separator.
    const std::string work = WideToUtf8(m_work.Path());
    // nginx's workers may run as another user: they must reach the files.
    for (const fs::path& folder : {fs::path(work), fs::path(WideToUtf8(root))}) {
        fs::permissions(folder, fs::perms::others_read | fs::perms::others_exec,
                        fs::perm_options::add);
    }
    const int port = ClosedPort();
    std::ofstream conf(work + "nginx.conf");
    conf << "worker_processes 2;\npid " << work << "nginx.pid;\nerror_log " << work
         << "error.log;\nevents { worker_connections 1024; }\nhttp {\n"
         << "    access_log off;\n    include /etc/nginx/mime.types;\n"
         << "    sendfile on;\n    tcp_nopush on;\n"
         << "    client_body_temp_path " << work << ";\n    proxy_temp_path " << work
         << ";\n    fastcgi_temp_path " << work << ";\n    uwsgi_temp_path " << work
         << ";\n    scgi_temp_path " << work << ";\n"
         << "    server { listen 127.0.0.1:" << port << "; root " << WideToUtf8(root) << "; }\n}\n";
    // Closed before nginx runs, so the whole configuration is on disk when nginx reads it.
    conf.close();
    const std::string command =
        "nginx -p " + work + " -c " + work + "nginx.conf 2>>" + work + "error.log";
    // A failed start leaves m_port at 0, which Port() reports to the test.
    if (std::system(command.c_str()) != 0)
        return;
    // Polls for about two seconds (100 tries, 20 ms apart) while nginx opens its listening socket.
    for (int i = 0; i < 100; ++i) {
        if (AcceptsConnections(port)) {
            m_port = port;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

NginxTestServer::~NginxTestServer() {
    std::ifstream pidFile(WideToUtf8(m_work.Path()) + "nginx.pid");
    pid_t pid = 0;
    // With no readable, positive pid there is no process to signal.
    if (!(pidFile >> pid) || pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    // The master removes its pid file once its workers have ended.
    for (int i = 0; i < 250 && ::kill(pid, 0) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// While m_port is 0, the address names port 0.
std::wstring NginxTestServer::Url(const std::string& path) const {
    return Utf8ToWide("http://127.0.0.1:" + std::to_string(m_port) + path);
}
