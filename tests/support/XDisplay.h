#pragma once
// An X display for tests of window runs.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace np::test {

// An X display for window runs: the one this test has, or an Xvfb of its own while it lives,
// its screen as given ("WIDTHxHEIGHTxDEPTH").
class XDisplay {
public:
    explicit XDisplay(const char* screen = "640x480x24") {
        if (const char* display = std::getenv("DISPLAY"); display && *display) {
            name_ = display;
            return;
        }
        int ready[2];
        if (::pipe(ready) != 0) return;
        server_ = ::fork();
        if (server_ == 0) {
            ::close(ready[0]);
            std::freopen("/dev/null", "w", stderr);
            const std::string fd = std::to_string(ready[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(ready[1]);
        // The server writes the number and its newline apart, and dies if the pipe closes between.
        std::string number;
        for (char c; server_ > 0 && ::read(ready[0], &c, 1) == 1 && c != '\n';) number += c;
        if (!number.empty()) name_ = ":" + number;
        ::close(ready[0]);
    }
    ~XDisplay() {
        if (server_ <= 0) return;
        ::kill(server_, SIGTERM);
        ::waitpid(server_, nullptr, 0);
    }
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;
    // Empty when there is none.
    const std::string& name() const { return name_; }

private:
    pid_t server_ = -1;
    std::string name_;
};

} // namespace np::test
