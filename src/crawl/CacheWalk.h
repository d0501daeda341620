#pragma once

#include <QStringList>

// The URL cache's walk for its purge: every entry's source address, read
// out of a memory block per entry, all collected before anything is
// deleted, so the walk never runs over entries already gone.
namespace CacheWalk
{

QStringList CollectSourceAddresses();

} // namespace CacheWalk
