/*
 * Replaces a file in one step, so that its name leads to either the old content or the new, not a
 * mixture. Write fills and flushes a temporary file beside the target, keeps the current content
 * as a backup if asked, renames the temporary over the target and flushes the folder. Read loads a
 * whole file within a size limit, and MoveAside renames a file to an unused, time-stamped name.
 * Writes to the same path must not overlap, since they share one temporary name.
 */
#include "persistence/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Reads errno, so it belongs directly after the failing call.
std::string Reason(const std::string& what, const fs::path& path) {
    return what + " " + path.filename().string() + ": " + std::strerror(errno);
}

// Closes on every path out of a function.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now and reports whether the close succeeded (a delayed write error shows here).
    bool Close() {
        const int fd = fd_;
        // Cleared first, so that the destructor does not close the same number again, which may by
        // then belong to another file.
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write may take fewer bytes than offered: if 4 of 10 are taken, the next call offers
        // the remaining 6.
        done += static_cast<size_t>(n);
    }
    return true;
}

// Writes a complete file that nobody else reads yet, flushed to the disk.
bool WriteFlushed(const fs::path& path, std::span<const uint8_t> bytes, std::string& error) {
    // A leftover of an interrupted write is truncated and reused. A newly created file is readable
    // and writable by its owner only.
    Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (file.get() < 0) {
        error = Reason("cannot create", path);
        return false;
    }
    // The content must reach the disk before the caller renames the file; otherwise a crash could
    // leave the final name on incomplete data.
    if (!WriteAll(file.get(), bytes) || ::fsync(file.get()) != 0) {
        error = Reason("cannot write", path);
        return false;
    }
    if (!file.Close()) {
        error = Reason("cannot close", path);
        return false;
    }
    return true;
}

// A rename changes the folder, not the file, so it survives a power loss reliably only once the
// folder itself is flushed.
bool FlushFolder(const fs::path& folder, std::string& error) {
    Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() < 0 || ::fsync(directory.get()) != 0) {
        error = Reason("cannot flush the folder of", folder / ".");
        return false;
    }
    return true;
}

bool Rename(const fs::path& from, const fs::path& to, std::string& error) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        error = Reason("cannot rename", from);
        return false;
    }
    return true;
}

// Makes `backup` hold the current content of `path`. A hard link costs nothing and keeps `path`
// in place throughout; where links are not allowed the content is copied.
bool KeepBackup(const fs::path& path, std::string& error) {
    const fs::path backup = AtomicFile::BackupOf(path);
    // link refuses an existing name, so the link is made under a spare name, cleared beforehand,
    // and then renamed over the older backup. For "save" the names are "save.bak.tmp" and
    // "save.bak".
    const fs::path linking = fs::path(backup.string() + ".tmp");
    ::unlink(linking.c_str());
    if (::link(path.c_str(), linking.c_str()) != 0) {
        std::string readError;
        const auto bytes = AtomicFile::Read(path, SIZE_MAX, readError);
        if (!bytes) {
            error = readError;
            return false;
        }
        if (!WriteFlushed(linking, *bytes, error)) {
            ::unlink(linking.c_str());
            return false;
        }
    }
    if (!Rename(linking, backup, error)) {
        ::unlink(linking.c_str());
        return false;
    }
    return true;
}

}  // namespace

fs::path AtomicFile::BackupOf(const fs::path& path) {
    return fs::path(path.string() + ".bak");
}

fs::path AtomicFile::TemporaryOf(const fs::path& path) {
    return fs::path(path.string() + ".tmp");
}

bool AtomicFile::Write(const fs::path& path, std::span<const uint8_t> bytes, bool keepBackup,
                       std::string& error) {
    const fs::path temporary = TemporaryOf(path);
    if (!WriteFlushed(temporary, bytes, error)) {
        ::unlink(temporary.c_str());
        return false;
    }
    std::error_code ignored;
    // Comes after the new content is complete and before the target is replaced, while `path`
    // still names the old content. A first write has nothing to back up; a failed backup ends the
    // write with the target untouched.
    if (keepBackup && fs::is_regular_file(path, ignored) && !KeepBackup(path, error)) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (!Rename(temporary, path, error)) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The new content is already in place here, so false means only that the folder flush failed.
    // A bare file name has an empty parent and uses the current folder.
    return FlushFolder(path.parent_path().empty() ? fs::path(".") : path.parent_path(), error);
}

std::optional<std::vector<uint8_t>> AtomicFile::Read(const fs::path& path, size_t maxBytes,
                                                     std::string& error) {
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0) {
        error = Reason("cannot open", path);
        return std::nullopt;
    }
    // Checked before the buffer is allocated, so an oversized file costs no memory; folders and
    // pipes are refused too.
    if (!S_ISREG(info.st_mode) || static_cast<uint64_t>(info.st_size) > maxBytes) {
        error = path.filename().string() + " is not a save file of a possible size";
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(file.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A result of 0 means the file ended before the size taken from fstat, which counts as a
        // failure rather than returning a partly filled buffer.
        if (n <= 0) {
            error = Reason("cannot read", path);
            return std::nullopt;
        }
        done += static_cast<size_t>(n);
    }
    return bytes;
}

fs::path AtomicFile::MoveAside(const fs::path& path) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::error_code ignored;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path aside = path.string() + ".unreadable-" + stamp;
        if (attempt > 0) aside += "-" + std::to_string(attempt);
        // rename would silently replace an existing file, so taken names are skipped: a second
        // move within the same second gets the suffix "-1".
        if (fs::exists(aside, ignored)) continue;
        if (::rename(path.c_str(), aside.c_str()) == 0) return aside;
        // Another name would not help a failed rename, so the search stops; the empty path tells
        // the caller that nothing was moved.
        return {};
    }
    return {};
}
