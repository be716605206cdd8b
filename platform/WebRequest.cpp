/*
 * Fetches an address with one HTTP GET over a plain socket and splits the answer into status,
 * headers and body. GetBlocking parses the address, resolves the host, connects, sends and then
 * reads until the peer closes, with one deadline shared by the connect, send and receive waits.
 * Get runs the same work on a detached thread and returns a shared object whose done flag is set
 * last.
 */
#include "platform/WebRequest.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <chrono>
#include <cstring>
#include <thread>

namespace {
std::string g_timeAddress;

struct Url {
    std::string host, port = "80", path = "/";
};

bool ParseUrl(const std::string& url, Url& out, std::string& error) {
    const std::string scheme = "http://";
    if (url.compare(0, scheme.size(), scheme) != 0) {
        error = "only http:// addresses are supported: " + url;
        return false;
    }
    std::string rest = url.substr(scheme.size());
    const size_t slash = rest.find('/');
    std::string hostport = rest.substr(0, slash);
    if (slash != std::string::npos) out.path = rest.substr(slash);
    const size_t colon = hostport.rfind(':');
    if (colon != std::string::npos) {
        out.port = hostport.substr(colon + 1);
        hostport = hostport.substr(0, colon);
    }
    out.host = hostport;
    // The path goes into the request line: refuse anything that could split it.
    for (char c : out.path + out.host)
        if (c == '\r' || c == '\n' || c == ' ') {
            error = "address contains a space or line break";
            return false;
        }
    if (out.host.empty()) {
        error = "address has no host";
        return false;
    }
    return true;
}

// Milliseconds left, held at zero or above because poll takes a negative timeout as a wait without
// limit.
int Remaining(std::chrono::steady_clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<long long>(0, left.count()));
}
}  // namespace

WebRequest::Reply WebRequest::GetBlocking(const std::string& url, int timeoutMs) {
    Reply r;
    Url u;
    if (!ParseUrl(url, u, r.error)) return r;
    // Time spent in the name lookup counts against this deadline and leaves less for the later
    // waits.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* res = nullptr;
    if (getaddrinfo(u.host.c_str(), u.port.c_str(), &hints, &res) != 0 || !res) {
        r.error = "cannot resolve " + u.host;
        return r;
    }
    // Non-blocking, so connect, send and recv return at once and the waiting happens in poll,
    // where the deadline applies.
    int fd = socket(res->ai_family, res->ai_socktype | SOCK_NONBLOCK, res->ai_protocol);
    if (fd < 0) {
        freeaddrinfo(res);
        r.error = "socket failed";
        return r;
    }
    // From here on, each return closes the socket through this destructor.
    struct Closer {
        int fd;
        ~Closer() { close(fd); }
    } closer{fd};
    int rc = connect(fd, res->ai_addr, res->ai_addrlen);
    freeaddrinfo(res);
    if (rc != 0 && errno != EINPROGRESS) {
        r.error = "connect failed";
        return r;
    }
    // The socket turns writable when the connection attempt ends, whether it worked or not, so
    // SO_ERROR is read afterwards to tell the two apart.
    pollfd p{fd, POLLOUT, 0};
    if (poll(&p, 1, Remaining(deadline)) <= 0) {
        r.error = "connect timed out";
        return r;
    }
    int soerr = 0;
    socklen_t len = sizeof soerr;
    getsockopt(fd, SOL_SOCKET, SO_ERROR, &soerr, &len);
    if (soerr != 0) {
        r.error = std::string("connect failed: ") + std::strerror(soerr);
        return r;
    }
    // HTTP/1.0 with "Connection: close" lets the end of the stream mark the end of the body, so
    // the reader needs no length or chunk handling.
    const std::string req = "GET " + u.path + " HTTP/1.0\r\nHost: " + u.host + "\r\nConnection: close\r\n\r\n";
    size_t sent = 0;
    while (sent < req.size()) {
        // MSG_NOSIGNAL makes a write to a closed connection return an error instead of raising
        // SIGPIPE, which would end the process by default. A call may take only part of the
        // request, hence the running offset.
        ssize_t n = send(fd, req.data() + sent, req.size() - sent, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EAGAIN) {
                pollfd w{fd, POLLOUT, 0};
                if (poll(&w, 1, Remaining(deadline)) <= 0) {
                    r.error = "send timed out";
                    return r;
                }
                continue;
            }
            r.error = "send failed";
            return r;
        }
        sent += static_cast<size_t>(n);
    }
    std::string data;
    char buf[4096];
    for (;;) {
        pollfd rd{fd, POLLIN, 0};
        const int left = Remaining(deadline);
        if (left <= 0 || poll(&rd, 1, left) <= 0) {
            r.error = "reply timed out";
            return r;
        }
        ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n < 0 && errno == EAGAIN) continue;
        // Zero means the peer has closed, the normal end of such a reply.
        if (n <= 0) break;
        data.append(buf, static_cast<size_t>(n));
        if (data.size() > (1u << 20)) break;  // a time or report answer is never this big
    }
    const size_t headEnd = data.find("\r\n\r\n");
    if (headEnd == std::string::npos) {
        r.error = "malformed reply";
        return r;
    }
    const std::string head = data.substr(0, headEnd);
    r.body = data.substr(headEnd + 4);
    size_t lineEnd = head.find("\r\n");
    const std::string status = head.substr(0, lineEnd);
    // In "HTTP/1.1 200 OK" the number begins at offset 9, and atoi stops at the space after it.
    if (status.size() > 12) r.status = std::atoi(status.c_str() + 9);
    // Each pass takes the text between two line breaks. When head holds just the status line,
    // lineEnd is already npos and no pass is made.
    while (lineEnd != std::string::npos) {
        const size_t next = head.find("\r\n", lineEnd + 2);
        const std::string line = head.substr(lineEnd + 2, next == std::string::npos ? std::string::npos : next - lineEnd - 2);
        const size_t colon = line.find(':');
        if (colon != std::string::npos) {
            std::string name = line.substr(0, colon);
            // The cast to unsigned char is needed because tolower is undefined for most negative
            // values.
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            size_t v = colon + 1;
            while (v < line.size() && line[v] == ' ') ++v;
            // A header name that comes twice keeps its last value.
            r.headers[name] = line.substr(v);
        }
        lineEnd = next;
    }
    r.ok = r.status >= 200 && r.status < 300;
    if (!r.ok && r.error.empty()) r.error = "status " + std::to_string(r.status);
    return r;
}

std::shared_ptr<WebRequest::Pending> WebRequest::Get(const std::string& url, int timeoutMs) {
    auto pending = std::make_shared<Pending>();
    // The thread holds its own reference to pending, so it can finish even after the caller has
    // dropped the request.
    std::thread([pending, url, timeoutMs] {
        pending->reply = GetBlocking(url, timeoutMs);
        // Set after the reply is filled in: a reader that sees done as true also sees the complete
        // reply. Before that the reply must not be read.
        pending->done = true;
    }).detach();
    return pending;
}

const std::string& WebRequest::TimeServiceAddress() { return g_timeAddress; }
void WebRequest::SetTimeServiceAddress(const std::string& url) { g_timeAddress = url; }
