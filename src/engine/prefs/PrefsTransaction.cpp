#include "engine/prefs/PrefsTransaction.h"

#include "engine/prefs/PrefsCommitHook.h"

#include <cstdio>

namespace engine {

PrefsTransaction::PrefsTransaction(Prefs& store) : store(store), open(store.BeginTransaction()) {}

PrefsTransaction::~PrefsTransaction() {
    if (!open) return;
    std::fprintf(stderr, "Preferences: a transaction ended without Commit(); its writes were "
                         "dropped.\n");
    Rollback();
}

bool PrefsTransaction::Commit() {
    if (!open) return false;
    open = false;
    const bool landed = store.CommitTransaction();
    if (landed && store.transactionDepth == 0) PrefsCommitHook::Run(store);
    return landed;
}

void PrefsTransaction::Rollback() {
    if (!open) return;
    open = false;
    store.RollbackTransaction();
}

}  // namespace engine
