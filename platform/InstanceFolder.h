// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Where the single-instance lock and socket live: they belong to this machine and this login, so
// never to the data folder, which a sync tool may carry to other machines. `$XDG_RUNTIME_DIR/
// memvara-lite`, or where that is not set, `/tmp/memvara-lite-UID`, made by and for this user
// alone. An empty string when neither can be had safely (a folder of another user, or one others
// may write to).
QString instanceFolder();

// The same rule over a given runtime folder (empty: not set) and fallback parent, for tests.
QString instanceFolderIn(const QString& runtimeDir, const QString& fallbackParent);
