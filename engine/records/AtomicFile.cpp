/*
 * Replaces a file by writing a temporary one and renaming it over the target, and reads small
 * files back whole. Failures before or at the rename remove the temporary file and return the
 * reason as text.
 */
#include "engine/records/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace np {

namespace {

// Reads errno, so call it before anything else can overwrite that.
std::string failed(const char* what, const std::filesystem::path& p) {
    return std::string(what) + " " + p.string() + ": " + std::strerror(errno);
}

bool writeAll(int fd, std::span<const std::byte> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write() may take only part of the bytes: if 60 of 100 go through, the next round starts
        // at byte 60 with 40 left.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

} // namespace

std::string writeFileAtomically(const std::filesystem::path& path, std::span<const std::byte> bytes) {
    std::error_code ec;
    // A bare file name has an empty parent path, which could be neither created nor opened for the
    // sync below.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::filesystem::create_directories(folder, ec);
    if (ec) return "cannot make " + folder.string() + ": " + ec.message();
    const std::filesystem::path temp = path.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failed("cannot write", temp);
    // The data must reach the disk before the rename, or a power cut could leave the new name on
    // incomplete contents.
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // Built before close() and remove(), which may change errno.
    const std::string why = written ? "" : failed("cannot write", temp);
    ::close(fd);
    if (!written) {
        std::filesystem::remove(temp, ec);
        return why;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string renameWhy = failed("cannot replace", path);
        std::filesystem::remove(temp, ec);
        return renameWhy;
    }
    // The rename lives in the folder: sync it too, or a power cut may bring the old name back.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The file is already replaced here, so a folder that cannot be opened or synced is not
    // reported.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return "";
}

std::optional<std::vector<std::byte>> readWholeFile(const std::filesystem::path& path, std::size_t limit) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > limit) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::byte> bytes(size);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size));
    // Catches a file that shrank after its size was taken; an empty file passes and gives an empty
    // vector.
    if (std::size_t(in.gcount()) != size) return std::nullopt;
    return bytes;
}

} // namespace np
