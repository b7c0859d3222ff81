#include "platform/zip/ZipArchive.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <functional>
#include <memory>
#include <system_error>

#include "platform/Clock.h"
#include "platform/FileManager.h"

namespace platform::zip {

namespace fs = std::filesystem;

namespace {

Error fileError(std::int64_t code, const fs::path& path, const std::string& description) {
    Value::Dictionary info;
    info.emplace(Error::kLocalizedDescriptionKey, Value(description));
    info.emplace(FileManager::kFilePathKey, Value(path.string()));
    return Error(FileManager::kErrorDomain, code, std::move(info));
}

std::string quoted(const fs::path& path) { return "\u201C" + path.filename().string() + "\u201D"; }

Error readError(const fs::path& path, int zipCode, const std::string& detail) {
    if (zipCode == ZIP_ER_NOENT)
        return fileError(FileManager::kReadNoSuchFile, path,
                         "The file " + quoted(path) + " couldn\u2019t be opened because there is no such file.");
    if (zipCode == ZIP_ER_NOZIP || zipCode == ZIP_ER_INCONS || zipCode == ZIP_ER_CRC)
        return fileError(ZipArchive::kReadCorruptFile, path,
                         "The file " + quoted(path) + " couldn\u2019t be opened because it isn\u2019t in the correct format. (" +
                             detail + ")");
    return fileError(FileManager::kReadUnknown, path,
                     "The file " + quoted(path) + " couldn\u2019t be opened. (" + detail + ")");
}

Error writeError(const fs::path& path, const std::string& detail) {
    return fileError(FileManager::kWriteUnknown, path,
                     "The file " + quoted(path) + " couldn\u2019t be saved. (" + detail + ")");
}

std::string describe(zip_error_t* error) { return zip_error_strerror(error); }

// A failure the library traced to a system call is reported as the file manager would report it.
Error writeFailure(const fs::path& path, zip_error_t* error) {
    if (zip_error_system_type(error) == ZIP_ET_SYS && zip_error_code_system(error) != 0)
        return FileManager::fileError(zip_error_code_system(error), path, true);
    return writeError(path, describe(error));
}

// An archive opened read-only from a file or from bytes; closed (discarded) on destruction.
class Reader {
public:
    static Result<std::unique_ptr<Reader>> open(const fs::path& path) {
        int code = 0;
        zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
        if (!archive) {
            zip_error_t error;
            zip_error_init_with_code(&error, code);
            Error failure = readError(path, code, describe(&error));
            zip_error_fini(&error);
            return failure;
        }
        return std::unique_ptr<Reader>(new Reader(archive, path));
    }

    static Result<std::unique_ptr<Reader>> open(std::span<const std::uint8_t> bytes) {
        const fs::path label = "archive.zip";
        // The library would take no bytes for an archive of nothing; no archive has fewer than 22.
        if (bytes.empty()) return readError(label, ZIP_ER_NOZIP, "no bytes");
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
        zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
        if (!archive) {
            if (source) zip_source_free(source);
            Error failure = readError(label, zip_error_code_zip(&error), describe(&error));
            zip_error_fini(&error);
            return failure;
        }
        zip_error_fini(&error);
        return std::unique_ptr<Reader>(new Reader(archive, label));
    }

    ~Reader() { zip_discard(archive_); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    Result<std::vector<ZipEntry>> entries() const {
        std::vector<ZipEntry> out;
        const zip_int64_t count = zip_get_num_entries(archive_, 0);
        for (zip_int64_t i = 0; i < count; ++i) {
            zip_stat_t stat;
            zip_stat_init(&stat);
            if (zip_stat_index(archive_, static_cast<zip_uint64_t>(i), 0, &stat) != 0 || !stat.name)
                return readError(path_, ZIP_ER_INCONS, zip_strerror(archive_));
            ZipEntry entry;
            entry.name = stat.name;
            entry.size = stat.size;
            entry.compressedSize = stat.comp_size;
            entry.isDirectory = !entry.name.empty() && entry.name.back() == '/';
            out.push_back(std::move(entry));
        }
        return out;
    }

    Result<Value::Bytes> read(const std::string& name) const {
        const zip_int64_t index = zip_name_locate(archive_, name.c_str(), 0);
        if (index < 0)
            return fileError(FileManager::kNoSuchFile, path_,
                             "The archive " + quoted(path_) + " holds no entry \u201C" + name + "\u201D.");
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) != 0)
            return readError(path_, ZIP_ER_INCONS, zip_strerror(archive_));
        zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
        if (!file) return readError(path_, zip_error_code_zip(zip_get_error(archive_)), zip_strerror(archive_));
        if (!(stat.valid & ZIP_STAT_SIZE)) {
            zip_fclose(file);
            return readError(path_, ZIP_ER_INCONS, "entry without a recorded size");
        }
        // Grown as the data arrives: a damaged header may record any size at all.
        static constexpr std::size_t kChunk = 64 * 1024;
        Value::Bytes out;
        zip_uint64_t total = 0;
        // Read to the end (one byte past the size) so the checksum is verified.
        while (true) {
            out.resize(static_cast<std::size_t>(total) + kChunk);
            const zip_int64_t got = zip_fread(file, out.data() + total, kChunk);
            if (got < 0) {
                Error failure = readError(path_, zip_error_code_zip(zip_file_get_error(file)), zip_file_strerror(file));
                zip_fclose(file);
                return failure;
            }
            if (got == 0) break;
            total += static_cast<zip_uint64_t>(got);
            if (total > stat.size) {
                zip_fclose(file);
                return readError(path_, ZIP_ER_INCONS, "entry longer than recorded");
            }
        }
        zip_fclose(file);
        if (total != stat.size) return readError(path_, ZIP_ER_INCONS, "entry shorter than recorded");
        out.resize(static_cast<std::size_t>(total));
        return out;
    }

private:
    Reader(zip_t* archive, fs::path path) : archive_(archive), path_(std::move(path)) {}
    zip_t* archive_;
    fs::path path_;
};

// The end-of-central-directory record alone: the archive of nothing. The library would not
// write an archive without entries.
constexpr std::uint8_t kEmptyArchive[22] = {0x50, 0x4b, 0x05, 0x06};

Result<void> writeEmptyArchive(const fs::path& destination) {
    std::ofstream out(destination, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(kEmptyArchive), sizeof kEmptyArchive);
    out.close();
    if (!out) {
        std::error_code ec;
        fs::remove(destination, ec);  // no half-written archive left behind
        return writeError(destination, "cannot write the file");
    }
    return {};
}

struct PlannedEntry {
    std::string name;
    std::optional<fs::path> file;  // none for a folder entry
};

// `archive` is left out when it lies inside the folder: an archive from an earlier run must
// not be packed into its own replacement.
Result<std::vector<PlannedEntry>> plan(const fs::path& source, const fs::path& archive, const ZipPackOptions& options) {
    std::vector<PlannedEntry> planned;
    // Surrounding slashes dropped: a name starting with "/" is an absolute path to an unzipper.
    std::string top = options.topFolderName.value_or("");
    while (!top.empty() && top.front() == '/') top.erase(top.begin());
    while (!top.empty() && top.back() == '/') top.pop_back();
    const std::string prefix = top.empty() ? std::string() : top + "/";
    if (!prefix.empty()) planned.push_back({prefix, std::nullopt});

    std::error_code ec;
    if (!fs::is_directory(source, ec)) {
        planned.push_back({prefix + source.filename().string(), source});
        return planned;
    }
    std::error_code canonicalError;
    const fs::path archivePath = fs::weakly_canonical(archive, canonicalError);
    const auto isArchive = [&](const fs::path& file) {
        std::error_code fileError;
        const fs::path canonical = fs::weakly_canonical(file, fileError);
        return !canonicalError && !fileError && canonical == archivePath;
    };
    std::vector<PlannedEntry> found;
    for (fs::recursive_directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path relative = it->path().lexically_relative(source);
        std::error_code typeError;
        if (it->is_directory(typeError))
            found.push_back({prefix + relative.generic_string() + "/", std::nullopt});
        else if (it->is_regular_file(typeError) && !isArchive(it->path()))
            found.push_back({prefix + relative.generic_string(), it->path()});
    }
    if (ec)
        return fileError(FileManager::kReadUnknown, source,
                         "The folder " + quoted(source) + " couldn\u2019t be read. (" + ec.message() + ")");
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    planned.insert(planned.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    return planned;
}

}  // namespace

Result<fs::path> ZipArchive::pack(const fs::path& source, const fs::path& destination, const ZipPackOptions& options) {
    const fs::path from = source.has_filename() ? source : source.parent_path();
    std::error_code ec;
    if (from.empty() || !fs::exists(from, ec))
        return FileManager::fileError(ENOENT, from, false);
    const fs::path to = destination.empty() ? fs::path(from.native() + ".zip") : destination;

    // Checked first: the library's open failure does not say why.
    const fs::path folder = to.has_parent_path() ? to.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec)) return FileManager::fileError(ENOENT, to, true);
    if (fs::is_directory(to, ec)) return FileManager::fileError(EISDIR, to, true);

    auto planned = plan(from, to, options);
    if (!planned) return planned.error();
    if (planned->empty()) {
        if (auto written = writeEmptyArchive(to); !written) return written.error();
        fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, ec);
        return to;
    }

    int code = 0;
    zip_t* archive = zip_open(to.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        Error failure = writeFailure(to, &error);
        zip_error_fini(&error);
        return failure;
    }
    for (const PlannedEntry& entry : *planned) {
        zip_int64_t index = -1;
        if (!entry.file) {
            index = zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_UTF_8);
        } else if (zip_source_t* file = zip_source_file(archive, entry.file->c_str(), 0, 0)) {
            index = zip_file_add(archive, entry.name.c_str(), file, ZIP_FL_ENC_UTF_8);
            if (index < 0) zip_source_free(file);
        }
        if (index < 0) {
            Error failure = entry.file ? readError(*entry.file, zip_error_code_zip(zip_get_error(archive)), zip_strerror(archive))
                                       : writeError(to, zip_strerror(archive));
            zip_discard(archive);
            return failure;
        }
    }
    if (zip_close(archive) != 0) {
        Error failure = writeFailure(to, zip_get_error(archive));
        zip_discard(archive);
        return failure;
    }
    fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, ec);
    return to;
}

Result<Value::Bytes> ZipArchive::packBytes(std::span<const std::uint8_t> data, const std::string& entryName) {
    static const std::uint8_t kNothing = 0;
    const fs::path label = entryName + ".zip";
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &error) : nullptr;
    if (!archive) {
        if (buffer) zip_source_free(buffer);
        Error failure = writeError(label, describe(&error));
        zip_error_fini(&error);
        return failure;
    }
    zip_error_fini(&error);
    // Keep the buffer past zip_close so the finished archive can be read back from it.
    zip_source_keep(buffer);
    std::unique_ptr<zip_source_t, decltype(&zip_source_free)> keep(buffer, zip_source_free);

    zip_source_t* content = zip_source_buffer(archive, data.empty() ? &kNothing : data.data(), data.size(), 0);
    const zip_int64_t index = content ? zip_file_add(archive, entryName.c_str(), content, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
        if (content) zip_source_free(content);
        Error failure = writeError(label, zip_strerror(archive));
        zip_discard(archive);
        return failure;
    }
    zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index),
                       static_cast<time_t>(Clock::now().timeIntervalSince1970()), 0);
    if (zip_close(archive) != 0) {
        Error failure = writeError(label, zip_strerror(archive));
        zip_discard(archive);
        return failure;
    }

    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_open(buffer) != 0) return writeError(label, zip_error_strerror(zip_source_error(buffer)));
    Value::Bytes out;
    if (zip_source_stat(buffer, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)) out.resize(stat.size);
    const zip_int64_t got = out.empty() ? 0 : zip_source_read(buffer, out.data(), out.size());
    zip_source_close(buffer);
    if (got < 0 || static_cast<zip_uint64_t>(got) != out.size() || out.empty())
        return writeError(label, "the archive could not be read back");
    return out;
}

Result<std::vector<ZipEntry>> ZipArchive::entries(const fs::path& archive) {
    auto reader = Reader::open(archive);
    if (!reader) return reader.error();
    return (*reader)->entries();
}

Result<std::vector<ZipEntry>> ZipArchive::entries(std::span<const std::uint8_t> archive) {
    auto reader = Reader::open(archive);
    if (!reader) return reader.error();
    return (*reader)->entries();
}

Result<Value::Bytes> ZipArchive::read(const fs::path& archive, const std::string& entryName) {
    auto reader = Reader::open(archive);
    if (!reader) return reader.error();
    return (*reader)->read(entryName);
}

Result<Value::Bytes> ZipArchive::read(std::span<const std::uint8_t> archive, const std::string& entryName) {
    auto reader = Reader::open(archive);
    if (!reader) return reader.error();
    return (*reader)->read(entryName);
}

}  // namespace platform::zip
