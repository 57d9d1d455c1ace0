#pragma once
// Runs the neonpark executable as a player's shell would, for what it prints and its exit
// status: tests of what reaches a person when the game cannot go on.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/Emulation.h"
#include "tests/support/TempDir.h"

namespace np::test {

struct ProgramRun {
    int status = -1; // the exit status, or -1 when it did not exit (a crash, a hang)
    std::string out, err;
};

// `environment` goes before the program (settings such as "SDL_VIDEODRIVER=x"), and so
// does `runner` (a command that runs it, such as setpriv); a run longer than a minute is
// ended and counts as not having exited.
inline ProgramRun runProgram(const std::string& args, const std::string& environment = "",
                             const std::string& runner = "") {
    TempDir dir;
    const auto out = dir.path() / "out", err = dir.path() / "err";
    std::string program; // through the emulator, under emulation
    for (const std::string& word : commandFor(NEONPARK_EXECUTABLE)) program += word + " ";
    const std::string command = "env " + environment + " timeout -s KILL 60 " + runner + " " + program + args + " >" +
                                out.string() + " 2>" + err.string() + " </dev/null";
    const int raw = std::system(command.c_str());
    ProgramRun run;
    if (WIFEXITED(raw) && WEXITSTATUS(raw) != 137) run.status = WEXITSTATUS(raw);
    auto read = [](const std::filesystem::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    run.out = read(out);
    run.err = read(err);
    return run;
}

} // namespace np::test
