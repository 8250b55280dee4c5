#pragma once

#include <sqlite3.h>

#include <string>

namespace torvane::testing {

// A second connection to a database file, as another program on the machine would hold one;
// closed with the object.
class SqliteConnection {
 public:
  explicit SqliteConnection(const std::string& path) { sqlite3_open(path.c_str(), &db); }
  ~SqliteConnection() { sqlite3_close(db); }
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  // False, with the message in Error(), when the statements fail.
  bool Exec(const std::string& sql) {
    char* message = nullptr;
    const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK;
    error = message ? message : "";
    sqlite3_free(message);
    return ok;
  }
  const std::string& Error() const { return error; }

 private:
  sqlite3* db = nullptr;
  std::string error;
};

}  // namespace torvane::testing
