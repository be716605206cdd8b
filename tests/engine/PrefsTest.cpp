/*
 * Drives the static Prefs store against real SQLite files and checks what reaches the disk, what
 * stays in memory and what is logged. Prefs is global state, so the fixture resets it before and
 * after each test, gives the test its own temp folder and collects error lines through a Log sink.
 * Most tests write, call Reopen and read again, which shows whether a value survives the
 * connection that wrote it. The damage tests close the store first, break the file on disk, then
 * open it and look at the result flags, the files beside it and the log.
 */
#include "engine/Prefs.h"

#include "engine/Log.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

using namespace hx;
using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

// Returns an empty string when the file cannot be opened, because the stream iterator then equals
// the end iterator at once. A test comparing bytes therefore sees a missing file as an empty one.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole file. The explicit length lets bytes with embedded NULs through, which the
// database images below contain.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Root writes through file modes; without CAP_DAC_OVERRIDE in its effective set the mode bits bind it
// too, until the guard gives the capability back.
class ModeBitsBindRoot {
  public:
    ModeBitsBindRoot() {
        // Any other user is assumed to be bound by the mode bits already, so nothing is changed
        // and active_ stays false.
        if (geteuid() != 0) {
            ok_ = true;
            return;
        }
        // On failure ok_ and active_ both stay false: the caller must skip its test, and the
        // destructor has nothing to restore.
        if (syscall(SYS_capget, &header_, saved_) != 0) return;
        // Version 3 of the capability interface splits each set over two 32-bit words, hence two
        // structs. CAP_DAC_OVERRIDE is number 1, so it sits in the first word and the mask clears
        // bit 1. Only the effective set shrinks; the permitted set keeps the capability, which is
        // what allows it to be raised again later.
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        reduced[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        ok_ = active_ = syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~ModeBitsBindRoot() {
        // Restores only what the constructor really changed. Without this, later tests in the same
        // process would run with reduced rights.
        if (active_) syscall(SYS_capset, &header_, saved_);
    }
    // A copy would restore the saved sets a second time, and possibly while the first guard should
    // still be in force.
    ModeBitsBindRoot(const ModeBitsBindRoot&) = delete;
    ModeBitsBindRoot& operator=(const ModeBitsBindRoot&) = delete;
    bool ok() const { return ok_; }

  private:
    // A pid of 0 means the calling thread, so the guard has to be created and destroyed on the
    // same thread.
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool ok_ = false;
    bool active_ = false;
};

class PrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Prefs::Reset();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id plus test name keeps apart test processes that run side by side, as well as
        // tests within one process. Leftovers of an earlier process with the same id are removed
        // next.
        root = fs::temp_directory_path() / ("hexpop-prefs-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(root);
        // The folder does not exist yet: Open has to create it.
        file = (root / "profile" / "hexpop.db").string();
        // The lambda captures this, so the sink must be gone before the fixture is destroyed;
        // TearDown removes it by the id kept here.
        sink = Log::AddSink([this](bool isError, const std::string& line) {
            if (isError) errors.push_back(line);
        });
    }
    void TearDown() override {
        Prefs::Reset();
        Log::RemoveSink(sink);
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // Closing first makes the following reads depend on the file instead of on values the previous
    // session had in memory.
    Prefs::OpenResult Reopen() {
        Prefs::Close();
        return Prefs::Open(file);
    }
    // A plain open succeeded without touching backup or replacement paths. Tests use it wherever a
    // recovery would mean that good data had been taken for damaged.
    void ExpectPlainOpen(const Prefs::OpenResult& r) {
        EXPECT_TRUE(r.ok) << r.message;
        EXPECT_FALSE(r.restoredFromBackup) << r.message;
        EXPECT_FALSE(r.startedFresh) << r.message;
    }
    /// The damaged files kept beside the database (without their -wal/-shm companions).
    std::vector<fs::path> KeptAside() const {
        // Looks only in the folder that holds file, and directory_iterator throws if that folder
        // is missing, so call it after an Open or after creating the folder. Comparing rfind at
        // position 0 with 0 is a starts-with test.
        std::vector<fs::path> found;
        const std::string prefix = fs::path(file).filename().string() + ".damaged-";
        for (const auto& entry : fs::directory_iterator(fs::path(file).parent_path())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) == 0 && name.find("-wal") == std::string::npos &&
                name.find("-shm") == std::string::npos)
                found.push_back(entry.path());
        }
        return found;
    }
    int ErrorsMentioning(const std::string& text) const {
        int n = 0;
        // Adds 1 for each line that contains the text, however often it occurs there, so the
        // result counts lines and not occurrences.
        for (const auto& line : errors) n += line.find(text) != std::string::npos;
        return n;
    }
    /// A profile with enough rows to span several database pages, so a cut file loses real data.
    void WriteProfile(int gold) {
        // The stars repeat 0, 1, 2, 3, so row 299 holds 299 % 4 = 3, which the restore test reads
        // back. A failing ASSERT here leaves only this helper; the calling test goes on.
        for (int i = 0; i < 300; ++i)
            ASSERT_TRUE(Prefs::SetInt("168DB_LevelStar_" + std::to_string(i), i % 4));
        ASSERT_TRUE(Prefs::SetInt("168DB_GOLD", gold));
    }

    fs::path root;
    std::string file;
    std::vector<std::string> errors;
    int sink = 0;
};

// ---- values --------------------------------------------------------------------------------

TEST_F(PrefsTest, ValuesOfAllThreeTypesRoundTripAndSurviveReopen) {
    ExpectPlainOpen(Prefs::Open(file));
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(Prefs::Path(), file);

    // Longer than the largest page SQLite supports (65536 bytes), so this value cannot fit in one
    // database page.
    const std::string longText(100000, 'z');
    ASSERT_TRUE(Prefs::SetInt("int.neg", -20));
    ASSERT_TRUE(Prefs::SetInt("int.min", INT_MIN));
    ASSERT_TRUE(Prefs::SetInt("int.max", INT_MAX));
    // The floats are compared below without tolerance, so a store that rounded them to a few
    // decimal digits would fail.
    ASSERT_TRUE(Prefs::SetFloat("float.tenth", 0.1f));
    ASSERT_TRUE(Prefs::SetFloat("float.tiny", -1.5e-30f));
    ASSERT_TRUE(Prefs::SetString("str.empty", ""));
    // The s suffix keeps all three characters; a plain literal would end at the NUL and the test
    // would check nothing but "a".
    ASSERT_TRUE(Prefs::SetString("str.nul", "a\0b"s));
    ASSERT_TRUE(Prefs::SetString("str.long", longText));
    ASSERT_TRUE(Prefs::SetString("str.list", "1700000000,,1700086400"));

    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "before reopen" : "after reopen");
        EXPECT_EQ(Prefs::GetInt("int.neg"), -20);
        EXPECT_EQ(Prefs::GetInt("int.min"), INT_MIN);
        EXPECT_EQ(Prefs::GetInt("int.max"), INT_MAX);
        EXPECT_EQ(Prefs::GetFloat("float.tenth"), 0.1f);
        EXPECT_EQ(Prefs::GetFloat("float.tiny"), -1.5e-30f);
        EXPECT_TRUE(Prefs::HasKey("str.empty"));
        // The non-empty default tells a stored empty string apart from a missing key.
        EXPECT_EQ(Prefs::GetString("str.empty", "default"), "");
        EXPECT_EQ(Prefs::GetString("str.nul"), "a\0b"s);
        EXPECT_EQ(Prefs::GetString("str.long"), longText);
        EXPECT_EQ(Prefs::GetString("str.list"), "1700000000,,1700086400");
        // The keys were written in another order, int.neg first, so this also fixes that Keys
        // returns them sorted.
        EXPECT_EQ(Prefs::Keys(),
                  (std::vector<std::string>{"float.tenth", "float.tiny", "int.max", "int.min", "int.neg",
                                            "str.empty", "str.list", "str.long", "str.nul"}));
        if (pass == 0) {
            ExpectPlainOpen(Reopen());
        }
    }
    // The message is evaluated only when the check fails, which means that errors has a first
    // element to show.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(PrefsTest, MissingKeysAndOtherTypesGiveTheDefault) {
    ASSERT_TRUE(Prefs::Open(file).ok);
    ASSERT_TRUE(Prefs::SetInt("i", 12));
    ASSERT_TRUE(Prefs::SetFloat("f", 2.5f));
    ASSERT_TRUE(Prefs::SetString("s", "12"));  // digits in a string are still a string
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "before reopen" : "after reopen");
        EXPECT_EQ(Prefs::GetInt("missing", -1), -1);
        EXPECT_EQ(Prefs::GetFloat("missing", 0.5f), 0.5f);
        EXPECT_EQ(Prefs::GetString("missing", "none"), "none");
        EXPECT_FALSE(Prefs::HasKey("missing"));
        // The stored 12 must not come back as 12.0: a getter of another type behaves as if the key
        // were absent, in both directions and also after the type has been read back from disk.
        EXPECT_EQ(Prefs::GetFloat("i", -1), -1);
        EXPECT_EQ(Prefs::GetString("i", "d"), "d");
        EXPECT_EQ(Prefs::GetInt("f", -1), -1);
        EXPECT_EQ(Prefs::GetString("f", "d"), "d");
        EXPECT_EQ(Prefs::GetInt("s", -1), -1);
        EXPECT_EQ(Prefs::GetFloat("s", -1), -1);
        if (pass == 0) {
            ASSERT_TRUE(Reopen().ok);
        }
    }
}

TEST_F(PrefsTest, OverwritesAndDeletesAreStoredAtOnce) {
    ASSERT_TRUE(Prefs::Open(file).ok);
    ASSERT_TRUE(Prefs::SetInt("168DB_GOLD", 10));
    ASSERT_TRUE(Prefs::SetInt("168DB_GOLD", 7));
    ASSERT_TRUE(Prefs::SetInt("kind", 3));
    ASSERT_TRUE(Prefs::SetString("kind", "three"));  // the last write decides the type too
    ASSERT_TRUE(Prefs::SetInt("gone", 1));
    Prefs::DeleteKey("gone");
    // Deleting an absent key is no error; the check for an empty error list at the end would catch
    // a logged complaint.
    Prefs::DeleteKey("never there");
    ASSERT_TRUE(Reopen().ok);
    EXPECT_EQ(Prefs::GetInt("168DB_GOLD"), 7);
    // The type changed from int to string, so the old 3 must not be readable as an int any more.
    // If the two types were kept side by side, this would give 3.
    EXPECT_EQ(Prefs::GetInt("kind", -1), -1);
    EXPECT_EQ(Prefs::GetString("kind"), "three");
    EXPECT_FALSE(Prefs::HasKey("gone"));

    Prefs::DeleteAll();
    EXPECT_TRUE(Prefs::Keys().empty());
    ASSERT_TRUE(Reopen().ok);
    EXPECT_TRUE(Prefs::Keys().empty());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(PrefsTest, KeysAndValuesWithQuotesUnicodeAndSqlStayData) {
    // The list mixes SQL fragments, wildcard characters, multi-byte text and an empty key. "a" and
    // "a\0b" stand together on purpose: if a key were cut at its NUL, the two would collide and
    // the count below would come out one short.
    const std::vector<std::string> keys = {
        "O'Brien",
        "\"quoted\"",
        "'); DROP TABLE prefs; --",
        "x' OR '1'='1",
        "%_*?[]",
        "钻石",
        "ключ",
        "🎈 bubble",
        "a\0b"s,
        "a",
        "",
    };
    ASSERT_TRUE(Prefs::Open(file).ok);
    // Each value repeats its key and adds the index, so a value that ended up under another key is
    // noticed.
    for (size_t i = 0; i < keys.size(); ++i)
        ASSERT_TRUE(Prefs::SetString(keys[i], keys[i] + "|" + std::to_string(i)));
    ASSERT_TRUE(Prefs::SetString("plain", "'); DELETE FROM prefs; --"));
    ASSERT_TRUE(Reopen().ok);
    // Eleven keys from the list plus "plain" make twelve rows; after the single deletion below,
    // eleven are left.
    EXPECT_EQ(Prefs::Keys().size(), keys.size() + 1);
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(Prefs::GetString(keys[i]), keys[i] + "|" + std::to_string(i)) << "key #" << i;
    EXPECT_EQ(Prefs::GetString("plain"), "'); DELETE FROM prefs; --");
    // Pasted into a DELETE statement between quotes, this key would make the condition true for
    // every row. Treated as data it matches one.
    Prefs::DeleteKey("x' OR '1'='1");
    ASSERT_TRUE(Reopen().ok);
    EXPECT_EQ(Prefs::Keys().size(), keys.size()) << "a quote in a key must delete that key only";
}

// ---- crash safety --------------------------------------------------------------------------

TEST_F(PrefsTest, KillNineNeverLosesACommittedValue) {
    const std::string counter = "168kill.counter";
    // The seed is put into the trace so a failure can be repeated with the same read counts,
    // though the moment of the kill still varies with scheduling.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);

    int previous = 0;
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Prefs::Close();  // the child must not inherit an open connection
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child leaves through _exit or the kill, so it runs neither the fixture's TearDown
        // nor exit handlers, which would delete the folder the parent is still testing.
        if (child == 0) {
            close(fds[0]);
            if (!Prefs::Open(file).ok) _exit(2);
            int value = Prefs::GetInt(counter);
            for (;;) {
                ++value;
                // The number goes into the pipe only after SetInt has returned true, so whatever
                // the parent reads was reported as committed. If the pipe is full, the child
                // blocks here with one commit not yet reported.
                if (Prefs::SetInt(counter, value) && write(fds[1], &value, sizeof value) != sizeof value)
                    _exit(3);
            }
        }
        // The parent must drop its own write end, otherwise the draining loop after the kill would
        // never see the end of the pipe and would hang.
        close(fds[1]);
        // Read a random number of reports, then kill: the child is somewhere in its loop, possibly in the
        // middle of a commit or a checkpoint.
        const int reads = std::uniform_int_distribution<int>(1, 4000)(rng);
        int reported = 0, value = 0;
        for (int i = 0; i < reads && read(fds[0], &value, sizeof value) == sizeof value; ++i)
            reported = value;
        kill(child, SIGKILL);
        int status = 0;
        // Waiting first guarantees that the child is dead and its write end closed. Reports
        // already in the pipe survive it, and the loop below drains them so that reported is the
        // last number sent.
        waitpid(child, &status, 0);
        while (read(fds[0], &value, sizeof value) == sizeof value) reported = value;
        close(fds[0]);
        // An exit status of 2 or 3 would mean that the child failed to open the store or to write
        // to the pipe, and the round would prove nothing about a kill.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "child ended on its own: " << status;
        ASSERT_GT(reported, previous) << "the child committed nothing";

        const auto opened = Prefs::Open(file);
        ExpectPlainOpen(opened);
        // If the last report was 50, the file may hold 50, or 51 when the kill came between the
        // commit of 51 and its report. 49 would be a lost commit.
        const int stored = Prefs::GetInt(counter);
        EXPECT_GE(stored, reported) << "a value reported as committed was lost";
        EXPECT_LE(stored, reported + 1) << "only the commit in flight may be unreported";
        // The next child continues from the stored number, so progress is measured from there and
        // not from the last report.
        previous = stored;
    }
    EXPECT_TRUE(KeptAside().empty());
}

// ---- damaged databases ---------------------------------------------------------------------

struct Damage {
    const char* name;
    // Gets the path of a store that has been closed, and changes the file in place.
    std::function<void(const std::string& file)> apply;
};

// Emptying the file is left out, because an empty file without a backup counts as a new store and
// not as damage. The restore test adds that case itself.
const std::vector<Damage>& Damages() {
    static const std::vector<Damage> damages = {
        {"garbage over the file",
         [](const std::string& f) {
             // A fixed seed gives the same junk on each run, and the file keeps its size.
             std::mt19937 rng(7);
             std::string junk(fs::file_size(f), '\0');
             for (char& c : junk) c = static_cast<char>(rng());
             WriteBytes(f, junk);
         }},
        {"cut to half its size", [](const std::string& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
        {"cut inside the header", [](const std::string& f) { fs::resize_file(f, 50); }},
        {"a page the tree does not account for",
         [](const std::string& f) {
             // Every row still reads; only the integrity check sees the stray page.
             std::string bytes = ReadBytes(f);
             // SQLite keeps its page size big-endian in bytes 16 and 17: 0x10 0x00 gives 16 << 8 =
             // 4096. The casts stop a byte above 127 from turning negative before the shift.
             const size_t pageSize =
                 (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
             const uint32_t pages = static_cast<uint32_t>(bytes.size() / pageSize) + 1;
             // The page count in the header is big-endian too, at bytes 28 to 31. For 13 pages the
             // shifts 24, 16, 8 and 0 write 0, 0, 0, 13. Header and file length then agree, so the
             // added zero page is not given away by the size.
             for (int i = 0; i < 4; ++i) bytes[28 + i] = static_cast<char>(pages >> (24 - 8 * i));
             bytes.append(pageSize, '\0');
             WriteBytes(f, bytes);
         }},
        {"a database without the preference table",
         [](const std::string& f) {
             // The result is a valid database, so opening it and checking its integrity succeed;
             // only looking for the table reveals the problem.
             fs::remove(f);
             sqlite3* db = nullptr;
             sqlite3_open(f.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE other (x)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    return damages;
}

TEST_F(PrefsTest, DamagedFileIsKeptAsideAndTheBackupRestored) {
    std::vector<Damage> cases = Damages();
    cases.push_back({"emptied", [](const std::string& f) { fs::resize_file(f, 0); }});
    const std::string base = file;
    for (size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE(cases[c].name);
        // Each case gets its own folder, since KeptAside looks through the folder of file and
        // would otherwise count the leftovers of earlier cases.
        file = (root / ("case" + std::to_string(c)) / "hexpop.db").string();
        errors.clear();
        ASSERT_TRUE(Prefs::Open(file).ok);
        WriteProfile(5);
        ASSERT_TRUE(Prefs::MakeBackup());
        ASSERT_TRUE(Prefs::SetInt("168DB_GOLD", 9));  // progress after the backup is what the damage takes
        Prefs::Close();
        cases[c].apply(file);
        // Taken after the damage and before Open, as the reference for the file that is moved
        // aside.
        const std::string damagedBytes = ReadBytes(file);

        const auto opened = Prefs::Open(file);
        EXPECT_TRUE(opened.ok) << opened.message;
        EXPECT_TRUE(opened.restoredFromBackup) << opened.message;
        EXPECT_FALSE(opened.startedFresh);
        // 5 is the value at the time of the backup; 9 was written later and is lost with the
        // damaged file.
        EXPECT_EQ(Prefs::GetInt("168DB_GOLD"), 5);
        // The last row of the profile shows that the backup was restored in full. The default of
        // -1 cannot be mistaken for a stored star count.
        EXPECT_EQ(Prefs::GetInt("168DB_LevelStar_299", -1), 3);
        EXPECT_EQ(ErrorsMentioning(file), 1) << "one clear line naming the file";
        const auto aside = KeptAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0]), damagedBytes) << "the damaged file is kept as it was";
        EXPECT_NE(opened.message.find(aside[0].string()), std::string::npos) << opened.message;
        EXPECT_TRUE(fs::exists(Prefs::BackupPath(file)));

        // The restored store is a working one.
        ASSERT_TRUE(Prefs::SetInt("168DB_GOLD", 6));
        ExpectPlainOpen(Reopen());
        EXPECT_EQ(Prefs::GetInt("168DB_GOLD"), 6);
        Prefs::Close();
    }
    file = base;
}

TEST_F(PrefsTest, DamagedFileWithoutUsableBackupStartsFreshAndKeepsBoth) {
    for (const Damage& damage : Damages()) {
        for (bool withBrokenBackup : {false, true}) {
            SCOPED_TRACE(std::string(damage.name) +
                         (withBrokenBackup ? ", backup broken too" : ", no backup"));
            // All runs share one path, so the folder is wiped in between; the store was closed at
            // the end of the previous run.
            fs::remove_all(root);
            errors.clear();
            ASSERT_TRUE(Prefs::Open(file).ok);
            WriteProfile(5);
            std::string brokenBackup;
            if (withBrokenBackup) {
                ASSERT_TRUE(Prefs::MakeBackup());
                // Same size as the real backup but without a valid header, so it has to be
                // rejected by its content.
                brokenBackup = std::string(fs::file_size(Prefs::BackupPath(file)), 'x');
                WriteBytes(Prefs::BackupPath(file), brokenBackup);
            }
            Prefs::Close();
            damage.apply(file);
            const std::string damagedBytes = ReadBytes(file);

            const auto opened = Prefs::Open(file);
            EXPECT_TRUE(opened.ok) << opened.message;
            EXPECT_TRUE(opened.startedFresh) << opened.message;
            EXPECT_FALSE(opened.restoredFromBackup);
            EXPECT_TRUE(Prefs::Keys().empty());
            EXPECT_EQ(ErrorsMentioning(file), 1);
            const auto aside = KeptAside();
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(ReadBytes(aside[0]), damagedBytes);
            if (withBrokenBackup) {
                // An unusable backup must be neither deleted nor overwritten while starting fresh.
                EXPECT_EQ(ReadBytes(Prefs::BackupPath(file)), brokenBackup);
            }

            ASSERT_TRUE(Prefs::SetInt("168DB_GOLD", 1));
            ExpectPlainOpen(Reopen());
            EXPECT_EQ(Prefs::GetInt("168DB_GOLD"), 1);
            Prefs::Close();
        }
    }
}

TEST_F(PrefsTest, EmptyFileWithoutBackupIsSimplyANewStore) {
    // What a first start killed before its first write leaves, or a temp file made for the store.
    fs::create_directories(fs::path(file).parent_path());
    WriteBytes(file, "");
    ExpectPlainOpen(Prefs::Open(file));
    EXPECT_TRUE(Prefs::SetInt("168DB_LoveCount", 5));
    ExpectPlainOpen(Reopen());
    EXPECT_EQ(Prefs::GetInt("168DB_LoveCount"), 5);
    EXPECT_TRUE(KeptAside().empty());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(PrefsTest, BackupIsACompletePlainCopyReplacedWhole) {
    ASSERT_TRUE(Prefs::Open(file).ok);
    ASSERT_TRUE(Prefs::SetInt("168DB_GOLD", 1));
    ASSERT_TRUE(Prefs::MakeBackup());
    ASSERT_TRUE(Prefs::SetInt("168DB_GOLD", 2));
    // The second backup has to replace the first; the copy opened below must show 2 and not 1.
    ASSERT_TRUE(Prefs::MakeBackup());
    const std::string backup = Prefs::BackupPath(file);
    EXPECT_FALSE(fs::exists(backup + ".tmp"));
    EXPECT_FALSE(fs::exists(backup + "-wal"));
    const std::string header = ReadBytes(backup).substr(0, 20);
    EXPECT_EQ(header.substr(0, 16), "SQLite format 3\0"s);
    // Byte 18 is the write version of the file format, where 2 would mark a write-ahead-log
    // database.
    EXPECT_EQ(header[18], 1) << "the backup is a rollback-journal file, readable without side files";

    // The backup on its own is a store holding the progress of the last backup.
    Prefs::Close();
    // Copied out of the profile folder, so no side file or backup lies next to it that could
    // supply the value.
    const std::string copy = (root / "copy.db").string();
    fs::copy_file(backup, copy);
    ExpectPlainOpen(Prefs::Open(copy));
    EXPECT_EQ(Prefs::GetInt("168DB_GOLD"), 2);
    Prefs::Close();
    EXPECT_FALSE(Prefs::MakeBackup()) << "nothing to back up while closed";
}

// ---- refused writes ------------------------------------------------------------------------

TEST_F(PrefsTest, ReadOnlyFileRefusesWritesWithoutLosingTheGame) {
    ASSERT_TRUE(Prefs::Open(file).ok);
    ASSERT_TRUE(Prefs::SetInt("168DB_GOLD", 40));
    Prefs::Close();
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    {
        // The inner scope ends the guard right after the store is closed, so the remaining steps
        // run with the usual rights.
        ModeBitsBindRoot guard;
        if (!guard.ok()) {
            // The mode is given back before skipping, because GTEST_SKIP returns from the test at
            // once.
            fs::permissions(file, fs::perms::owner_all);
            GTEST_SKIP() << "cannot make the file read-only for this user";
        }
        const auto opened = Prefs::Open(file);
        ASSERT_TRUE(opened.ok) << opened.message;
        EXPECT_EQ(Prefs::GetInt("168DB_GOLD"), 40);
        // Only the errors of the two writes are to be counted, not anything logged while opening.
        errors.clear();
        EXPECT_FALSE(Prefs::SetInt("168DB_GOLD", 50));
        EXPECT_FALSE(Prefs::SetString("168sRandomUserID", "abc"));
        ASSERT_EQ(errors.size(), 2u);
        EXPECT_NE(errors[0].find("Could not store preference value"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("168DB_GOLD"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("readonly"), std::string::npos) << "the SQLite reason: " << errors[0];
        // The running game carries on with what it set.
        EXPECT_EQ(Prefs::GetInt("168DB_GOLD"), 50);
        EXPECT_EQ(Prefs::GetString("168sRandomUserID"), "abc");
        // Neither deletion may reach the file; the final check for 40 covers them together with
        // the refused writes.
        Prefs::DeleteKey("168DB_GOLD");
        Prefs::DeleteAll();
        Prefs::Close();
    }
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    ExpectPlainOpen(Prefs::Open(file));
    EXPECT_EQ(Prefs::GetInt("168DB_GOLD"), 40) << "the refused writes changed nothing on disk";
}

TEST_F(PrefsTest, WritesWhileClosedAreRefusedAndLogged) {
    EXPECT_FALSE(Prefs::IsOpen());
    EXPECT_FALSE(Prefs::SetInt("168DB_GB", 3));
    EXPECT_EQ(ErrorsMentioning("Could not store preference value \"168DB_GB\""), 1);
    EXPECT_EQ(Prefs::GetInt("168DB_GB"), 3);
    ASSERT_TRUE(Prefs::Open(file).ok);
    // The 3 lived in memory only. Opening replaces the values in memory by those of the file, and
    // this new file has none.
    EXPECT_FALSE(Prefs::HasKey("168DB_GB")) << "the database is the reference once open";
}

TEST_F(PrefsTest, UnusablePathIsReportedNotCrashed) {
    fs::create_directories(file);  // a folder where the file should be
    const auto opened = Prefs::Open(file);
    EXPECT_FALSE(opened.ok);
    EXPECT_FALSE(Prefs::IsOpen());
    EXPECT_NE(opened.message.find(file), std::string::npos) << opened.message;
    EXPECT_EQ(ErrorsMentioning(file), 1);
    EXPECT_TRUE(fs::is_directory(file)) << "nothing was moved or removed";
}

}  // namespace
