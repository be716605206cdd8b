#pragma once
// Prefs: the persistent key-value store that holds all player progress (int, float and string values by key).
//
// It lives in one SQLite database file (WAL journal, synchronous=NORMAL). Every Set is one committed
// statement before it returns, so a value survives the process being killed at any moment; only a power
// loss can take the last few commits. Reads are served from an in-memory copy that every write updates at
// once; the database stays the reference and is read back in full at Open.
//
// A damaged database never wipes progress: Open moves it aside (kept, never deleted), restores the backup
// taken by MakeBackup when that one is sound, and only starts a new store when no usable backup exists.
// A write the database refuses (disk full, read-only file) is logged and returns false; the value stays in
// the in-memory copy so the running game remains consistent. Nothing here throws.
#include <string>
#include <vector>

namespace hx {

class Prefs {
  public:
    struct OpenResult {
        bool ok = false;                  ///< the store is open and reads/writes go to the database
        bool restoredFromBackup = false;  ///< the file was damaged; the backup's progress was brought back
        bool startedFresh = false;        ///< the file was damaged and no backup could be used
        std::string message;              ///< what happened, naming the files (empty on a plain start)
    };

    /// Opens (creating folders and the file as needed) and checks the database. Closes any open store first.
    static OpenResult Open(const std::string& databaseFile);
    static void Close();
    /// Closes the store and forgets every value; for tests between cases.
    static void Reset();
    static bool IsOpen();
    static std::string Path();

    /// A missing key, or one stored with another type, gives the default.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    /// True once the value is committed to the database.
    static bool SetInt(const std::string& key, int value);
    static bool SetFloat(const std::string& key, float value);
    static bool SetString(const std::string& key, const std::string& value);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    /// All keys, sorted.
    static std::vector<std::string> Keys();

    /// Copies the current database to "<file>.bak" (written to a temporary file, checked, then renamed over
    /// the old backup, so a crash leaves either the old or the new backup). Call after a successful start.
    static bool MakeBackup();
    /// The backup file beside a database file.
    static std::string BackupPath(const std::string& databaseFile);
};

}  // namespace hx
