// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModalDialog.h"

#include "ProgramContext.h"

#include <QDialog>
#include <QWindow>

namespace {

class OpenModal
{
public:
    explicit OpenModal(RunState& run) : m_run(run) { ++m_run.modalDialogs; }
    ~OpenModal() { --m_run.modalDialogs; }
    OpenModal(const OpenModal&) = delete;
    OpenModal& operator=(const OpenModal&) = delete;

private:
    RunState& m_run;
};

} // namespace

int execModal(RunState& run, QWidget* parent, QDialog& dialog)
{
    // The panel, the notes window and stickers stay on top; a dialog below them would look like a
    // frozen program. Set before the window is made, as a changed flag makes it anew.
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    if (parent != nullptr && dialog.parentWidget() == nullptr) {
        // Only as the window's transient: a parent widget would own the dialog, and the window may
        // be freed while the dialog is open (a sticker hidden by a hot key).
        dialog.winId();
        parent->window()->winId();
        dialog.windowHandle()->setTransientParent(parent->window()->windowHandle());
    }
    const OpenModal open(run);
    return dialog.exec();
}
