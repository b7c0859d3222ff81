#include "platform/FileManager.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>

namespace platform {

namespace {

namespace fs = std::filesystem;

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Closes now so that a failing close is seen.
    int close() {
        int rc = ::close(fd_);
        fd_ = -1;
        return rc;
    }

private:
    int fd_;
};

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

Result<void> writeBytes(const fs::path& file, const std::uint8_t* data, std::size_t size) {
    fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::string pattern = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) return FileManager::fileError(errno, file, true);
    FileDescriptor temp(fd);
    auto fail = [&](int error) {
        ::unlink(pattern.c_str());
        return Result<void>(FileManager::fileError(error, file, true));
    };
    if (::fchmod(fd, 0600) != 0 || !writeAll(fd, data, size) || ::fsync(fd) != 0) return fail(errno);
    if (temp.close() != 0) return fail(errno);
    if (::rename(pattern.c_str(), file.c_str()) != 0) return fail(errno);
    // The rename lives in the folder: without this a crash can bring back the old file, or none.
    // The new contents are in place by now, so a folder we cannot sync is no failure of the write.
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
    return {};
}

Result<void> copyFile(const fs::path& from, const fs::path& to, bool* made = nullptr) {
    // Non-blocking, so that a pipe is refused below instead of waiting for a writer.
    FileDescriptor in(::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (in.get() < 0) return FileManager::fileError(errno, from, false);
    struct stat st {};
    if (::fstat(in.get(), &st) != 0) return FileManager::fileError(errno, from, false);
    if (!S_ISREG(st.st_mode)) return FileManager::fileError(ENOTSUP, from, false);
    FileDescriptor out(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (out.get() < 0) return FileManager::fileError(errno, to, true);
    if (made) *made = true;
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(in.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return FileManager::fileError(errno, from, false);
        }
        if (n == 0) break;
        if (!writeAll(out.get(), buffer, static_cast<std::size_t>(n))) return FileManager::fileError(errno, to, true);
    }
    if (out.close() != 0) return FileManager::fileError(errno, to, true);
    return {};
}

// `made` is set once `to` itself has been created by us.
Result<void> copyTree(const fs::path& from, const fs::path& to, bool* made = nullptr) {
    struct stat st {};
    if (::lstat(from.c_str(), &st) != 0) return FileManager::fileError(errno, from, false);
    if (S_ISLNK(st.st_mode)) {
        std::error_code ec;
        fs::path target = fs::read_symlink(from, ec);
        if (ec) return FileManager::fileError(ec.value(), from, false);
        if (::symlink(target.c_str(), to.c_str()) != 0) return FileManager::fileError(errno, to, true);
        if (made) *made = true;
        return {};
    }
    if (!S_ISDIR(st.st_mode)) return copyFile(from, to, made);
    if (::mkdir(to.c_str(), 0700) != 0) return FileManager::fileError(errno, to, true);
    if (made) *made = true;
    auto names = FileManager::contentsOfDirectory(from);
    if (!names) return names.error();
    for (const auto& name : *names) {
        if (auto copied = copyTree(from / name, to / name); !copied) return copied;
    }
    return {};
}

bool existsNoFollow(const fs::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

Error FileManager::fileError(int error, const fs::path& path, bool writing) {
    std::int64_t code = writing ? kWriteUnknown : kReadUnknown;
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        code = writing ? kNoSuchFile : kReadNoSuchFile;
        break;
    case EACCES:
    case EPERM:
    case EROFS:
        code = writing ? kWriteNoPermission : kReadNoPermission;
        break;
    case EEXIST:
    case ENOTEMPTY:
        code = kWriteFileExists;
        break;
    case ENOSPC:
    case EDQUOT:
        code = kWriteOutOfSpace;
        break;
    default:
        break;
    }
    Value::Dictionary info;
    info.emplace(kFilePathKey, Value(path.string()));
    return Error(kErrorDomain, code, std::move(info));
}

Result<void> FileManager::createDirectory(const fs::path& folder) {
    if (folder.empty()) return fileError(ENOENT, folder, true);
    fs::path built;
    for (const auto& part : folder) {
        if (part.empty()) continue;  // trailing separator
        built /= part;
        if (::mkdir(built.c_str(), 0700) == 0) continue;
        int error = errno;
        struct stat st {};
        if (error == EEXIST && ::stat(built.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
        // An existing folder we may not write into is fine as long as we go on below it.
        if (error == EACCES && ::stat(built.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
        return fileError(error, built, true);
    }
    return {};
}

Result<void> FileManager::writeAtomically(const fs::path& file, const Value::Bytes& bytes) {
    return writeBytes(file, bytes.data(), bytes.size());
}

Result<void> FileManager::writeAtomically(const fs::path& file, std::string_view text) {
    return writeBytes(file, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

Result<Value::Bytes> FileManager::contents(const fs::path& file) {
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return fileError(errno, file, false);
    Value::Bytes bytes;
    struct stat st {};
    if (::fstat(fd.get(), &st) == 0 && st.st_size > 0) bytes.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fileError(errno, file, false);
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return bytes;
}

Result<std::string> FileManager::contentsAsText(const fs::path& file) {
    auto bytes = contents(file);
    if (!bytes) return bytes.error();
    return std::string(bytes->begin(), bytes->end());
}

bool FileManager::fileExists(const fs::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool FileManager::isDirectory(const fs::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

Result<void> FileManager::moveItem(const fs::path& from, const fs::path& to) {
    if (!existsNoFollow(from)) return fileError(ENOENT, from, true);
    if (existsNoFollow(to)) return fileError(EEXIST, to, true);
    if (::rename(from.c_str(), to.c_str()) == 0) return {};
    if (errno != EXDEV) return fileError(errno, from, true);
    bool made = false;
    if (auto copied = copyTree(from, to, &made); !copied) {
        std::error_code ignored;
        if (made) fs::remove_all(to, ignored);
        return copied;
    }
    return removeItem(from);
}

Result<void> FileManager::copyItem(const fs::path& from, const fs::path& to) {
    if (!existsNoFollow(from)) return fileError(ENOENT, from, false);
    if (existsNoFollow(to)) return fileError(EEXIST, to, true);
    bool made = false;
    auto copied = copyTree(from, to, &made);
    if (!copied && made) {
        // What we made at `to` is an unfinished copy.
        std::error_code ignored;
        fs::remove_all(to, ignored);
    }
    return copied;
}

Result<void> FileManager::removeItem(const fs::path& path) {
    if (!existsNoFollow(path)) return fileError(ENOENT, path, true);
    std::error_code ec;
    fs::remove_all(path, ec);
    if (ec) return fileError(ec.value(), path, true);
    return {};
}

Result<std::vector<std::string>> FileManager::contentsOfDirectory(const fs::path& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return fileError(errno, folder, false);
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

Result<std::uint64_t> FileManager::fileSize(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return fileError(errno, file, false);
    return static_cast<std::uint64_t>(st.st_size);
}

std::uint64_t FileManager::folderSize(const fs::path& folder) {
    std::uint64_t total = 0;
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code statError;
        if (it->is_regular_file(statError) && !it->is_symlink(statError)) {
            auto size = it->file_size(statError);
            if (!statError) total += size;
        }
    }
    return total;
}

Result<Date> FileManager::modificationDate(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return fileError(errno, path, false);
    const double unix = static_cast<double>(st.st_mtim.tv_sec) + static_cast<double>(st.st_mtim.tv_nsec) / 1e9;
    return Date::fromTimeIntervalSince1970(unix);
}

Result<void> FileManager::setModificationDate(const fs::path& path, Date date) {
    const double unix = date.timeIntervalSince1970();
    double seconds = std::floor(unix);
    long nanoseconds = std::lround((unix - seconds) * 1e9);
    if (nanoseconds >= 1000000000L) {
        seconds += 1;
        nanoseconds -= 1000000000L;
    }
    timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;  // access time stays
    times[1].tv_sec = static_cast<time_t>(seconds);
    times[1].tv_nsec = nanoseconds;
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) return fileError(errno, path, true);
    return {};
}

}  // namespace platform
