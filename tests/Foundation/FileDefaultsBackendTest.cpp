#include "Foundation/FileDefaultsBackend.hpp"

#include "Foundation/PropertyListSerialization.hpp"
#include "support/IdenticalPropertyList.hpp"
#include "support/PropertyListSamples.hpp"
#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <fstream>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace beamwisp;
using test::identical;

namespace {

class FileDefaultsBackendTest : public ::testing::Test {
protected:
    // Parents that do not exist yet, as on a first launch.
    std::filesystem::path folder() const { return m_temporary.path() / "config" / "Beamwisp"; }
    std::unique_ptr<FileDefaultsBackend> open() const {
        return std::make_unique<FileDefaultsBackend>(folder(), "suite");
    }

    void plantFile(const std::string& contents) const {
        std::filesystem::create_directories(folder());
        std::ofstream(folder() / "suite.defaults", std::ios::binary) << contents;
    }

    test::TemporaryFolder m_temporary;
};

std::string keyOf(int writer, int index) { return "writer" + std::to_string(writer) + ".key" + std::to_string(index); }

std::set<std::string> namesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

// What this process's open descriptors refer to, where that lies in the folder.
std::vector<std::string> openFilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> open;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
        if (!error && target.starts_with(folder.string() + "/")) open.push_back(target);
    }
    return open;
}

// Bytes this process has read through read and pread so far (its own accounting in /proc).
std::uint64_t bytesReadSoFar() {
    std::ifstream io("/proc/self/io");
    std::string field;
    std::uint64_t value = 0;
    while (io >> field >> value) {
        if (field == "rchar:") return value;
    }
    ADD_FAILURE() << "no rchar in /proc/self/io";
    return 0;
}

mode_t permissions(const std::filesystem::path& path) {
    struct stat status {};
    EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

}  // namespace

TEST_F(FileDefaultsBackendTest, EveryKindSurvivesTheFile) {
    const auto samples = test::propertyListSamples();
    {
        const auto writer = open();
        for (const auto& sample : samples) writer->write(sample.name, sample.value);
    }
    const auto reader = open();
    EXPECT_EQ(reader->values().size(), samples.size());
    for (const auto& sample : samples) {
        SCOPED_TRACE(sample.name);
        const auto value = reader->value(sample.name);
        ASSERT_TRUE(value);
        EXPECT_TRUE(identical(*value, sample.value));
    }
}

TEST_F(FileDefaultsBackendTest, ProcessesSharingASuiteLoseNoKeys) {
    constexpr int children = 4, keysEach = 40;
    int release[2];
    ASSERT_EQ(pipe(release), 0);
    std::vector<pid_t> pids;
    for (int child = 0; child < children; ++child) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(release[1]);
            char byte;
            (void)!read(release[0], &byte, 1);  // returns at EOF: every child starts together
            try {
                FileDefaultsBackend backend(folder(), "suite");
                for (int i = 0; i < keysEach; ++i) backend.write(keyOf(child, i), i);
                _exit(0);
            } catch (...) {
                _exit(1);
            }
        }
        pids.push_back(pid);
    }
    close(release[0]);
    close(release[1]);
    const auto parent = open();
    for (int i = 0; i < keysEach; ++i) parent->write(keyOf(children, i), i);
    for (const pid_t pid : pids) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    const auto values = open()->values();
    EXPECT_EQ(values.size(), static_cast<std::size_t>((children + 1) * keysEach));
    for (int writer = 0; writer <= children; ++writer) {
        for (int i = 0; i < keysEach; ++i) EXPECT_EQ(values.count(keyOf(writer, i)), 1u) << keyOf(writer, i);
    }
}

TEST_F(FileDefaultsBackendTest, ConcurrentTakersGetACommandExactlyOnce) {
    // Each thread has its own object and so its own lock file description, as another process would.
    constexpr int takers = 6;
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        open()->write("beamwisp.widget.command", round);
        std::atomic<int> taken = 0;
        std::vector<std::thread> threads;
        for (int t = 0; t < takers; ++t) {
            threads.emplace_back([&] {
                if (open()->take("beamwisp.widget.command")) ++taken;
            });
        }
        for (auto& thread : threads) thread.join();
        EXPECT_EQ(taken, 1);
    }
}

TEST_F(FileDefaultsBackendTest, ATakeJudgesTheValueWhileHoldingTheSuitesLock) {
    // No other process may write between the judgement and the removal, or the command it wrote
    // would be removed unread; so the judgement must find the suite's lock already taken.
    const auto backend = open();
    for (const bool accepted : {false, true}) {
        SCOPED_TRACE(accepted);
        backend->write("command", 1);
        int lockResult = 0;
        int lockError = 0;
        backend->takeIf("command", [&](const PropertyListValue&) {
            const int fd = ::open((folder() / "suite.defaults.lock").c_str(), O_RDWR | O_CLOEXEC);
            lockResult = flock(fd, LOCK_EX | LOCK_NB);
            lockError = errno;
            close(fd);
            return accepted;
        });
        EXPECT_EQ(lockResult, -1);
        EXPECT_EQ(lockError, EWOULDBLOCK);
        EXPECT_EQ(open()->value("command").has_value(), !accepted);
    }
}

TEST_F(FileDefaultsBackendTest, AnotherObjectSeesEveryChange) {
    const auto writer = open();
    const auto reader = open();
    EXPECT_FALSE(reader->value("k"));
    // Same-sized rewrites in quick succession, which a cache keyed on size and time alone can miss.
    for (int i = 0; i < 10; ++i) {
        writer->write("k", i);
        EXPECT_EQ(reader->value("k"), PropertyListValue(i));
    }
    writer->take("k");
    EXPECT_FALSE(reader->value("k"));
}

// After a command writes a key, every part of the program reads the settings it needs. Reading the
// whole file again for each key until the file had been left alone for seconds made each command's
// work grow with the suite: with a few thousand keys, seconds of it before the program got on.
TEST_F(FileDefaultsBackendTest, AFileKnownToBeUnchangedIsNotReadAgain) {
    PropertyListValue::Dictionary many;
    for (int i = 0; i < 2000; ++i) many.emplace("org.example.key" + std::to_string(i), "a value of some length");
    plantFile(PropertyListSerialization::encode(many));
    const auto size = std::filesystem::file_size(folder() / "suite.defaults");
    const auto writer = open();
    const auto reader = open();  // as another process would
    writer->write("beamwisp.savedSession", Data{'{', '}'});
    EXPECT_EQ(reader->value("org.example.key7"), PropertyListValue("a value of some length"));

    const std::uint64_t before = bytesReadSoFar();
    for (int i = 0; i < 50; ++i) {
        EXPECT_TRUE(writer->value("org.example.key" + std::to_string(i)));
        EXPECT_TRUE(reader->value("org.example.key" + std::to_string(i)));
        EXPECT_FALSE(reader->value("beamwisp.unknown"));
    }
    EXPECT_LT(bytesReadSoFar() - before, size) << "150 reads of an unchanged file of " << size << " bytes";

    // Every write still reaches the other reader, the same size or not.
    writer->write("beamwisp.savedSession", Data{'[', ']'});
    EXPECT_EQ(reader->value("beamwisp.savedSession"), PropertyListValue(Data{'[', ']'}));
    writer->write("beamwisp.savedSession", Data{'{', '}'});
    EXPECT_EQ(reader->value("beamwisp.savedSession"), PropertyListValue(Data{'{', '}'}));
    reader->write("org.example.key7", 7);
    EXPECT_EQ(writer->value("org.example.key7"), PropertyListValue(7));
}

TEST_F(FileDefaultsBackendTest, CorruptFileReadsAsEmptyAndIsReplacedByTheNextWrite) {
    const std::string valid = PropertyListSerialization::encode(PropertyListValue::Dictionary{{"old", 1}});
    const struct {
        const char* name;
        std::string contents;
    } cases[] = {
        {"empty file", ""},
        {"garbage", "\x89PNG\r\n"},
        {"JSON", R"({"old": 1})"},
        {"truncated", valid.substr(0, valid.size() - 1)},
        {"a value that is no dictionary", PropertyListSerialization::encode(PropertyListValue(true))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        plantFile(c.contents);
        const auto backend = open();
        EXPECT_TRUE(backend->values().empty());
        EXPECT_FALSE(backend->value("old"));
        backend->write("new", true);
        EXPECT_EQ(open()->values(), (PropertyListValue::Dictionary{{"new", true}}));
    }
}

TEST_F(FileDefaultsBackendTest, SizeIsCappedBothWays) {
    plantFile("");
    std::filesystem::resize_file(folder() / "suite.defaults", FileDefaultsBackend::maxFileSize + 1);
    EXPECT_TRUE(open()->values().empty());

    const auto backend = open();
    backend->write("kept", 1);
    EXPECT_THROW(backend->write("huge", Data(FileDefaultsBackend::maxFileSize)), std::length_error);
    EXPECT_EQ(open()->values(), (PropertyListValue::Dictionary{{"kept", 1}}));
}

TEST_F(FileDefaultsBackendTest, FolderAndFilesArePrivateAndNoTemporaryFileStays) {
    const mode_t saved = umask(0);  // the modes must not depend on a restrictive umask
    const auto backend = open();
    EXPECT_FALSE(backend->value("k"));
    EXPECT_FALSE(std::filesystem::exists(folder())) << "reading creates nothing";
    backend->write("k", 1);
    backend->write("k", 2);
    umask(saved);

    EXPECT_EQ(permissions(folder().parent_path()), 0700u);
    EXPECT_EQ(permissions(folder()), 0700u);
    EXPECT_EQ(permissions(backend->filePath()), 0600u);
    EXPECT_EQ(permissions(folder() / "suite.defaults.lock"), 0600u);
    EXPECT_EQ(namesIn(folder()), (std::set<std::string>{"suite.defaults", "suite.defaults.lock"}));
}

TEST_F(FileDefaultsBackendTest, SymbolicLinkAtTheFileIsReplacedNotFollowed) {
    const auto target = m_temporary.path() / "elsewhere";
    std::ofstream(target) << "not ours";
    std::filesystem::create_directories(folder());
    std::filesystem::create_symlink(target, folder() / "suite.defaults");

    const auto backend = open();
    EXPECT_TRUE(backend->values().empty());
    backend->write("k", 1);
    EXPECT_FALSE(std::filesystem::is_symlink(folder() / "suite.defaults"));
    EXPECT_EQ(open()->value("k"), PropertyListValue(1));
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not ours");
}

TEST_F(FileDefaultsBackendTest, NoFileStaysOpenAfterAReadOrAWrite) {
    // An open descriptor keeps a replaced version's disk space in use; on a nearly full disk that
    // made a later small write fail.
    const auto writer = open();
    writer->write("k", 1);
    const auto reader = open();
    EXPECT_EQ(reader->value("k"), PropertyListValue(1));
    writer->write("k", 2);
    EXPECT_EQ(reader->value("k"), PropertyListValue(2));
    EXPECT_EQ(openFilesIn(folder()), std::vector<std::string>{});
}

TEST_F(FileDefaultsBackendTest, AWriteRemovesTemporaryFilesThatNoLiveWriterHolds) {
    const auto backend = open();
    backend->write("k", 1);
    const auto plant = [&](const std::string& name) {
        std::ofstream(folder() / name) << "a whole copy of a suite";
        return name;
    };
    // What a writer killed between creating its temporary file and renaming it leaves behind.
    plant(".suite.defaults.tmp-6F1A2C3E-0B4D-4E5F-8A9B-0C1D2E3F4A5B");
    plant(".suite.defaults.tmp-00000000-0000-4000-8000-000000000000");
    // A writer still at work holds a lock on its temporary file.
    const std::string held = plant(".suite.defaults.tmp-11111111-2222-4333-8444-555555555555");
    const int heldFd = ::open((folder() / held).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(heldFd, 0);
    ASSERT_EQ(flock(heldFd, LOCK_EX), 0);
    // Another suite's temporary file, and names that are not temporary files, are not this suite's.
    const std::string otherSuite = plant(".other.defaults.tmp-6F1A2C3E-0B4D-4E5F-8A9B-0C1D2E3F4A5B");
    const std::string notOurs = plant(".suite.defaults.tmp-notes");

    backend->write("k", 2);
    close(heldFd);

    EXPECT_EQ(namesIn(folder()),
              (std::set<std::string>{"suite.defaults", "suite.defaults.lock", held, otherSuite, notOurs}));
    EXPECT_EQ(open()->value("k"), PropertyListValue(2));
}

TEST_F(FileDefaultsBackendTest, WritersKilledMidWriteLeaveNothingBehindAfterTheNextWrite) {
    open()->write("k", 0);
    for (int round = 0; round < 20; ++round) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // A suite large enough that the kill often lands while its copy is being written.
            FileDefaultsBackend backend(folder(), "suite");
            for (long long i = 0;; ++i) backend.write("big", Data(1 << 20, static_cast<std::uint8_t>(i)));
        }
        usleep(static_cast<useconds_t>(2000 + 700 * round));
        kill(pid, SIGKILL);
        ASSERT_EQ(waitpid(pid, nullptr, 0), pid);
    }
    open()->write("k", 1);
    EXPECT_EQ(namesIn(folder()), (std::set<std::string>{"suite.defaults", "suite.defaults.lock"}));
}
