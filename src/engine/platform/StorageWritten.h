#pragma once

namespace engine {

/// Tells the platform that a save file changed. The desktop's files are on disk already; the browser's file
/// system lives in memory, and this has the page copy it to the browser's storage (IndexedDB) at once.
void StorageWritten();

} // namespace engine
