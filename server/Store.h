// The server's storage behind one small interface, so that the SQLite store of a single machine and a
// shared database of several server processes can stand in for each other. Every call may come from any
// worker thread; an implementation serialises what it must.
#pragma once

#include "server/DailyStore.h"
#include "server/PlayerStore.h"

namespace tessark::server {

// The game services' part (accounts, scores, saved games) comes with PlayerStore, the daily board's with
// DailyStore.
class Store : public PlayerStore, public DailyStore {
  public:
    virtual ~Store() = default;
    // The schema version the store holds (after its migrations ran); a health probe.
    virtual int schemaVersion() = 0;
    // True when a write goes through (one small row rewritten): a read-only or full database is not ready.
    virtual bool acceptsWrites() = 0;
};

}  // namespace tessark::server
