// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "import/ImportSources.h"

#include <QDialog>
#include <QMessageBox>

#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
struct ProgramContext;

// "Import Notes": the other note programs whose notes were found on this computer, each with its
// number of notes, to import from; and "From file…" for a copied notes file or xpad folder (any
// file in it). Each import tells what it did in a message box.
class ImportDialog : public QDialog
{
    Q_OBJECT

public:
    ImportDialog(ProgramContext& context, QWidget* parent);

private:
    void listSources();
    void importSelected();
    void importFromFile();
    void import(const ImportSource& source);
    void tell(QMessageBox::Icon icon, const QString& text);

    ProgramContext& m_ctx;
    std::vector<ImportSource> m_sources;
    QLabel* m_intro;
    QListWidget* m_list;
    QPushButton* m_importButton;
    QPushButton* m_fileButton;
    QPushButton* m_closeButton;
};
