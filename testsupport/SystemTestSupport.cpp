#include "linqora/testing/SystemTestSupport.h"

#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace linqora::testsupport
{
std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int countOf(const std::string& text, const std::string& part)
{
    if (part.empty())
        return 0;
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

bool canListenOnLoopback(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // As the programs' own listeners do, so that a port in TIME_WAIT counts as free.
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool free = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0
                      && ::listen(fd, 1) == 0;
    ::close(fd);
    return free;
}

int findFreeEngineMasterPort(int slaves)
{
    for (int port = 50000 + static_cast<int>(::getpid() % 300) * 40; port < 62000; port += 40)
    {
        bool free = canListenOnLoopback(port);
        for (int slot = 1; free && slot <= slaves; ++slot)
            for (int offset = 0; free && offset < 3; ++offset)
                free = canListenOnLoopback(port + 10 * slot + offset);
        if (free)
            return port;
    }
    return -1;
}

namespace
{
bool bringLoopbackUp()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    ifreq request{};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    bool up = ::ioctl(fd, SIOCGIFFLAGS, &request) == 0;
    request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP | IFF_RUNNING);
    up = up && ::ioctl(fd, SIOCSIFFLAGS, &request) == 0;
    ::close(fd);
    return up;
}
} // namespace

namespace
{
// A client socket takes its local port from the kernel's ephemeral range
// (32768-60999 by default), which holds the engine's fixed server ports
// (46000 and each slave's 460x0 triple) and the tests' own masters' (50000 up):
// a slave's or an editor's connection could take one before its server binds
// it. The private network's range ends below them all. Nothing changes where
// the file cannot be written.
void keepClientPortsOffTheServers()
{
    std::ofstream range("/proc/sys/net/ipv4/ip_local_port_range");
    range << "32768 45999\n";
}
} // namespace

bool enterPrivateNamespaces()
{
    if (::geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0)
        return false;
    // Propagation first, so that the tmpfs mounts never reach the machine's
    // own namespace.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return false;
    for (const char* folder : {"/dev/shm", "/var/tmp"})
        if (::mount("tmpfs", folder, "tmpfs", MS_NOSUID | MS_NODEV, "mode=1777") != 0)
            return false;
    if (::unshare(CLONE_NEWNET) != 0)
        return false;
    if (! bringLoopbackUp())
    {
        std::fputs("the loopback device of the private network namespace is down\n", stderr);
        std::abort();
    }
    keepClientPortsOffTheServers();
    return true;
}

bool outsideToolsRequired()
{
    const char* value = std::getenv("LINQORA_REQUIRE_PLUGINVAL");
    return value != nullptr && std::strcmp(value, "") != 0 && std::strcmp(value, "0") != 0;
}
} // namespace linqora::testsupport
