#pragma once
// Web requests for the network day and for error reports: plain HTTP GET, one request per call.
// Addresses are settings (empty by default): with none configured nothing is ever sent.
#include <atomic>
#include <map>
#include <memory>
#include <string>

class WebRequest {
public:
    struct Reply {
        bool ok = false;
        int status = 0;
        std::string body;
        std::map<std::string, std::string> headers;  ///< names in lower case
        std::string error;
    };
    /// A request running in the background; the routine that made it polls `done`.
    struct Pending {
        std::atomic<bool> done{false};
        Reply reply;
    };

    static std::shared_ptr<Pending> Get(const std::string& url, int timeoutMs);
    static Reply GetBlocking(const std::string& url, int timeoutMs);

    static const std::string& TimeServiceAddress();
    static void SetTimeServiceAddress(const std::string& url);
};
