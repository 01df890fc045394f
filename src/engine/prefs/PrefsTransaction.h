// Groups writes to the preferences store so that they land together or not at all: a world save
// is one transaction, so a crash in the middle of it leaves the previous save whole.
//
//     engine::PrefsTransaction save;
//     ... SetString for every chunk, "Trees", "PP" ...
//     save.Commit();
//
// Nothing is written until Commit(). A transaction that ends without Commit() (an early return,
// a forgotten call) is rolled back at scope end and says so in the debug log; if the process dies first
// the store keeps what it had before. A write that fails inside it fails the whole transaction:
// the writes after it are refused and Commit() drops everything and gives false. So does one that
// cannot begin (the store busy, read-only, out of memory): none of its writes reach the store. Transactions may
// nest: only the outermost Commit() writes, and only after it does PrefsCommitHook run.
// The store must outlive the transaction.
#pragma once

#include "engine/prefs/Prefs.h"

namespace engine {

class PrefsTransaction {
public:
    explicit PrefsTransaction(Prefs& store = Prefs::Current());
    ~PrefsTransaction();
    PrefsTransaction(const PrefsTransaction&) = delete;
    PrefsTransaction& operator=(const PrefsTransaction&) = delete;

    // True when the writes are in the store (for the outermost transaction: on disk).
    // Calling it again does nothing and gives false.
    bool Commit();
    void Rollback();   // drops the writes now

private:
    Prefs& store;
    bool open;
};

}  // namespace engine
