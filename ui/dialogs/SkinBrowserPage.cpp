// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/SkinBrowserPage.h"

#include "LangText.h"
#include "ModalDialog.h"
#include "PlainText.h"
#include "ProgramContext.h"
#include "settings/LanguageTables.h"
#include "settings/Settings.h"
#include "settings/TextIds.h"
#include "skin/SkinManager.h"
#include "skin/SkinSheetImage.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The panel picture's place in a skin sheet.
const QRect panelPicture(0, 44, 228, 46);

// Turns a shown path into the local file-name bytes the catalog and settings keep; shownPath turns
// them back.
std::string localPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

QString shownPath(const std::string& path)
{
    return QFile::decodeName(path.c_str());
}

// The item reads name, a space, then version text; an empty name gets "[No name]" in front.
QString entryText(const SkinInfo& entry, bool builtIn)
{
    QString text = skinText(entry.name) + QLatin1Char(' ') + skinText(entry.versionText);
    if (entry.name.empty()) {
        text.prepend(QStringLiteral("[No name]"));
    }
    // The built-in skin sorts first.
    return builtIn ? QLatin1Char(' ') + text : text;
}

} // namespace

// Builds the controls, connects them and installs the default prompts; the list stays empty until
// refresh fills it.
SkinBrowserPage::SkinBrowserPage(ProgramContext& context, SkinManager& skins, std::function<void()> writeSkinKeys,
                                 AroundSystemDialog aroundSystemDialog, QWidget* parent)
    : QWidget(parent), m_ctx(context), m_skins(skins), m_writeSkinKeys(std::move(writeSkinKeys)),
      m_aroundSystemDialog(std::move(aroundSystemDialog))
{
    setObjectName(QStringLiteral("skinBrowserPage"));
    // Returns the widget it names, so a new control can be named where it is made.
    const auto named = [](QWidget* widget, const char* name) {
        widget->setObjectName(QLatin1String(name));
        return widget;
    };
    m_listLabel = plainLabel(this);
    m_list = new QListWidget(this);
    named(m_list, "skinList");
    // With sorting on, rows follow the item texts and not the catalog order, so each item carries
    // its catalog index and rows and indexes are always translated through skinIndexOfRow and
    // rowOfSkinIndex.
    m_list->setSortingEnabled(true);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_listLabel->setBuddy(m_list);
    m_directoryButton = new QPushButton(this);
    named(m_directoryButton, "skinDirectoryButton");
    m_randomSkin = new QCheckBox(this);
    named(m_randomSkin, "randomSkinBox");
    m_warning = new QCheckBox(this);
    named(m_warning, "skinWarningBox");

    m_info = new QGroupBox(this);
    m_preview = plainLabel(m_info);
    named(m_preview, "skinPreview");
    // The preview is fixed to the panel picture's size, whether or not a picture is shown.
    m_preview->setFixedSize(panelPicture.size());
    m_preview->setFrameShape(QFrame::NoFrame);
    m_author = new QLineEdit(m_info);
    m_email = new QLineEdit(m_info);
    m_messenger = new QLineEdit(m_info);
    m_comment = new QPlainTextEdit(m_info);
    named(m_author, "skinAuthor");
    named(m_email, "skinEmail");
    named(m_messenger, "skinMessenger");
    named(m_comment, "skinComment");
    for (QLineEdit* field : {m_author, m_email, m_messenger}) {
        field->setReadOnly(true);
    }
    m_comment->setReadOnly(true);
    // Tab moves on from the read-only comment instead of being typed into it.
    m_comment->setTabChangesFocus(true);
    m_authorLabel = plainLabel(m_info);
    m_emailLabel = plainLabel(m_info);
    m_messengerLabel = plainLabel(m_info);
    m_commentLabel = plainLabel(m_info);
    m_authorLabel->setBuddy(m_author);
    m_emailLabel->setBuddy(m_email);
    m_messengerLabel->setBuddy(m_messenger);
    m_commentLabel->setBuddy(m_comment);
    auto* fields = new QFormLayout;
    fields->addRow(m_authorLabel, m_author);
    fields->addRow(m_emailLabel, m_email);
    fields->addRow(m_messengerLabel, m_messenger);
    auto* info = new QVBoxLayout(m_info);
    info->addWidget(m_preview, 0, Qt::AlignHCenter);
    info->addLayout(fields);
    info->addWidget(m_commentLabel);
    info->addWidget(m_comment);

    m_operations = new QGroupBox(this);
    m_importButton = new QPushButton(m_operations);
    m_exportButton = new QPushButton(m_operations);
    m_deleteButton = new QPushButton(m_operations);
    named(m_importButton, "importSkinButton");
    named(m_exportButton, "exportSkinButton");
    named(m_deleteButton, "deleteSkinButton");
    auto* operations = new QHBoxLayout(m_operations);
    operations->addWidget(m_importButton);
    operations->addWidget(m_exportButton);
    operations->addWidget(m_deleteButton);

    m_note = plainLabel(this);
    m_note->setWordWrap(true);
    m_note->setFrameShape(QFrame::StyledPanel);
    m_note->setMargin(4);

    m_helpLink = linkLabel(this);
    named(m_helpLink, "skinsHelpLink");
    connect(m_helpLink, &QLabel::linkActivated, this, &SkinBrowserPage::helpRequested);

    auto* left = new QVBoxLayout;
    left->addWidget(m_listLabel);
    left->addWidget(m_list, 1);
    left->addWidget(m_directoryButton);
    left->addWidget(m_randomSkin);
    left->addWidget(m_warning);
    auto* right = new QVBoxLayout;
    right->addWidget(m_info, 1);
    right->addWidget(m_operations);
    right->addWidget(m_note);
    right->addWidget(m_helpLink, 0, Qt::AlignRight);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);

    // One menu serves every row; contextMenuFor sets its row and the actions' enabled states
    // before each popup.
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("skinMenu"));
    m_switchAction = m_menu->addAction(QString());
    m_menu->addSeparator();
    m_exportAction = m_menu->addAction(QString());
    m_deleteAction = m_menu->addAction(QString());

    // A row change applies that skin at once; every change the code makes itself is done under a
    // QSignalBlocker, so only the user's choice gets here.
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { clickStep(); });
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // Off any item the row is -1, so the menu opens with Switch disabled and no skin index
        // behind the other actions.
        contextMenuFor(m_list->indexAt(at).row()).popup(m_list->viewport()->mapToGlobal(at));
    });
    // Switch selects the menu's row silently and then takes the same step as a click on it.
    connect(m_switchAction, &QAction::triggered, this, [this] { selectRow(m_contextRow); clickStep(); });
    connect(m_exportAction, &QAction::triggered, this, [this] { exportSkin(m_contextRow); });
    connect(m_deleteAction, &QAction::triggered, this, [this] { deleteSkin(m_contextRow); });
    connect(m_directoryButton, &QPushButton::clicked, this, &SkinBrowserPage::chooseSkinDirectory);
    connect(m_importButton, &QPushButton::clicked, this, &SkinBrowserPage::importSkin);
    connect(m_exportButton, &QPushButton::clicked, this, [this] { exportSkin(); });
    connect(m_deleteButton, &QPushButton::clicked, this, [this] { deleteSkin(); });
    // clicked, not toggled, so only the user's click writes the setting; refresh's setChecked
    // writes nothing.
    connect(m_randomSkin, &QCheckBox::clicked, this, [this](bool on) {
        m_ctx.settings.randomSkin = on;
        m_writeSkinKeys();
    });
    connect(m_warning, &QCheckBox::clicked, this, [this](bool on) {
        m_ctx.settings.skinWarning = on;
        m_writeSkinKeys();
    });

    // An empty prompt set gets the dialog-based default for every prompt.
    setPrompts({});
    applyTexts();
}

void SkinBrowserPage::setPrompts(SkinBrowserPrompts prompts)
{
    const QString filter = QStringLiteral("Vendrel Skins (*.vds)");
    const auto title = [this] { return langText(m_ctx.language, m_ctx.language.captions(Caption::ProgramTitle)); };
    // Import and export ask the same way; only opening an existing file or naming one to write differs.
    const auto chooseSkinFile = [this, filter](const QString& caption, const QString& start, bool saving) {
        QString chosen;
        // The file dialog runs inside m_aroundSystemDialog; cancelling, or accepting with no file,
        // returns an empty string, which every caller takes as giving up.
        m_aroundSystemDialog([&] {
            QFileDialog dialog(this, caption, start, filter);
            dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
            dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
            // The suffix is added only when the typed name has none.
            dialog.setDefaultSuffix(QStringLiteral("vds"));
            if (execModal(m_ctx.run, this, dialog) == QDialog::Accepted &&
                !dialog.selectedFiles().isEmpty()) {
                chosen = dialog.selectedFiles().constFirst();
            }
        });
        return chosen;
    };
    // Each prompt the caller left empty gets a default; prompts already given are kept as they
    // are.
    if (!prompts.importFile) {
        prompts.importFile = [chooseSkinFile](const QString& caption) {
            return chooseSkinFile(caption, QDir::homePath(), false);
        };
    }
    if (!prompts.exportFile) {
        prompts.exportFile = [chooseSkinFile](const QString& caption, const QString& proposed) {
            return chooseSkinFile(caption, proposed, true);
        };
    }
    if (!prompts.folder) {
        prompts.folder = [this](const QString& caption, const QString& start) {
            QString chosen;
            m_aroundSystemDialog([&] {
                QFileDialog dialog(this, caption, start);
                dialog.setFileMode(QFileDialog::Directory);
                dialog.setOption(QFileDialog::ShowDirsOnly);
                if (execModal(m_ctx.run, this, dialog) == QDialog::Accepted &&
                    !dialog.selectedFiles().isEmpty()) {
                    chosen = dialog.selectedFiles().constFirst();
                }
            });
            return chosen;
        };
    }
    if (!prompts.confirm) {
        prompts.confirm = [this, title](const QString& question) {
            bool yes = false;
            m_aroundSystemDialog([&] {
                PlainMessageBox box(QMessageBox::Question, title(), question,
                                    QMessageBox::Yes | QMessageBox::No, this);
                // No is the default button, so Enter does not confirm.
                box.setDefaultButton(QMessageBox::No);
                yes = execModal(m_ctx.run, this, box) == QMessageBox::Yes;
            });
            return yes;
        };
    }
    if (!prompts.inform) {
        prompts.inform = [this, title](const QString& text) {
            m_aroundSystemDialog([&] {
                PlainMessageBox box(QMessageBox::Information, title(), text, QMessageBox::Ok, this);
                execModal(m_ctx.run, this, box);
            });
        };
    }
    if (!prompts.error) {
        prompts.error = [this, title](const QString& text, const QString& detail) {
            m_aroundSystemDialog([&] {
                PlainMessageBox box(QMessageBox::Critical, title(), text, QMessageBox::Ok, this);
                // The detail, such as the file's path, goes under the main text.
                box.setPlainInformativeText(detail);
                execModal(m_ctx.run, this, box);
            });
        };
    }
    m_prompts = std::move(prompts);
}

QString SkinBrowserPage::text(int caption) const
{
    return langText(m_ctx.language, m_ctx.language.captions(caption));
}

QString SkinBrowserPage::dialogText(int id) const
{
    return langText(m_ctx.language, m_ctx.language.dialogs(id));
}

void SkinBrowserPage::applyTexts()
{
    const auto hint = [this](int i) { return langText(m_ctx.language, m_ctx.language.texts(i)); };
    // The field's accessible name is the caption trimmed of the spaces it may carry.
    const auto label = [](QLabel* caption, QWidget* field, const QString& shown) {
        caption->setText(shown);
        field->setAccessibleName(shown.trimmed());
    };
    label(m_listLabel, m_list, text(Caption::InstalledSkins));
    setPlainToolTip(*m_list, hint(Hint::InstalledSkins));
    m_directoryButton->setText(text(Caption::SetSkinsDirectory));
    setPlainToolTip(*m_directoryButton, hint(Hint::SetSkinsDirectory));
    m_randomSkin->setText(text(Caption::RandomSkinOnStart));
    setPlainToolTip(*m_randomSkin, hint(Hint::RandomSkinOnStart));
    m_warning->setText(text(Caption::WarnBeforeSkinDelete));
    setPlainToolTip(*m_warning, hint(Hint::WarnBeforeSkinDelete));
    m_operations->setTitle(text(Caption::SkinOperationsGroup) + QLatin1Char(' '));
    m_importButton->setText(text(Caption::ImportSkin));
    setPlainToolTip(*m_importButton, hint(Hint::ImportSkin));
    m_exportButton->setText(text(Caption::ExportSkin));
    setPlainToolTip(*m_exportButton, hint(Hint::ExportSkin));
    m_deleteButton->setText(text(Caption::DeleteSkin));
    setPlainToolTip(*m_deleteButton, hint(Hint::DeleteSkin));
    m_info->setTitle(text(Caption::CurrentSkinGroup) + QLatin1Char(' '));
    m_preview->setAccessibleName(text(Caption::CurrentSkinGroup).trimmed());
    label(m_authorLabel, m_author, text(Caption::SkinAuthor));
    label(m_emailLabel, m_email, text(Caption::SkinEmail));
    label(m_messengerLabel, m_messenger, text(Caption::SkinMessenger));
    label(m_commentLabel, m_comment, text(Caption::SkinComments));
    m_note->setText(text(Caption::SkinBrowserNote));
    setLinkText(*m_helpLink, text(Caption::SkinsHelpLink), QStringLiteral("help"));
    setPlainToolTip(*m_helpLink, hint(Hint::SkinsHelpLink));
    m_helpLink->setAccessibleName(text(Caption::SkinsHelpLink));
    m_switchAction->setText(text(Caption::SwitchToSkin));
    m_exportAction->setText(text(Caption::ExportSkinMenu));
    m_deleteAction->setText(text(Caption::DeleteSkinMenu));
}

// Starts over from the catalog: clears the info fields and the menu's row, rereads both boxes from
// the settings, rescans the skin folder, refills the list and marks the skin in use.
void SkinBrowserPage::refresh()
{
    m_author->clear();
    m_email->clear();
    m_messenger->clear();
    m_comment->clear();
    m_contextRow = -1;
    m_randomSkin->setChecked(m_ctx.settings.randomSkin);
    m_warning->setChecked(m_ctx.settings.skinWarning);
    m_skins.catalog().rescan();
    fillList();
    {
        // Blocked so marking the skin in use does not apply it again and rewrite the keys.
        const QSignalBlocker quiet(m_list);
        m_list->setCurrentRow(rowOfSkinIndex(m_skins.catalog().currentIndex()));
    }
    showCurrentInfo();
    updateButtons();
}

void SkinBrowserPage::fillList()
{
    // Blocked and ended with no current row, so refilling applies nothing; callers select a row
    // afterwards.
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    const auto& entries = m_skins.catalog().entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Catalog entry 0 is the built-in skin, given the leading space that sorts it first.
        auto* item = new QListWidgetItem(entryText(entries[i], i == 0));
        item->setData(Qt::UserRole, static_cast<int>(i));
        m_list->addItem(item);
    }
    m_list->setCurrentRow(-1);
}

int SkinBrowserPage::skinIndexOfRow(int row) const
{
    const QListWidgetItem* item = m_list->item(row);
    // Any row outside the list, -1 included, gives -1.
    return item == nullptr ? -1 : item->data(Qt::UserRole).toInt();
}

int SkinBrowserPage::rowOfSkinIndex(int index) const
{
    // A linear search; an index with no row gives -1.
    for (int row = 0; row < m_list->count(); ++row) {
        if (skinIndexOfRow(row) == index) {
            return row;
        }
    }
    return -1;
}

void SkinBrowserPage::selectRow(int row)
{
    const QSignalBlocker quiet(m_list);
    m_list->setCurrentRow(row);
}

void SkinBrowserPage::clickStep()
{
    // A skin is applied and the keys written only when a row is selected; the buttons are brought
    // up to date either way.
    if (m_list->currentRow() >= 0) {
        applySelected();
        m_writeSkinKeys();
    }
    updateButtons();
}

void SkinBrowserPage::applySelected()
{
    const int row = m_list->currentRow();
    if (row < 0) {
        return;
    }
    // A row without a usable index falls back to entry 0.
    const int index = std::max(skinIndexOfRow(row), 0);
    // The path is copied out first, because the rescan below may replace the entries it came from.
    const std::string path = m_skins.catalog().entries()[static_cast<std::size_t>(index)].path;
    // A negative result means the skin could not be put on.
    if (m_skins.selectAndApply(index) < 0) {
        // Gone or damaged since it was listed: the list shows what is there now.
        m_skins.catalog().rescan();
        fillList();
        // fillList has left no current row, so this clickStep only updates the buttons and does
        // not apply again.
        clickStep();
        m_prompts.error(dialogText(Dialog::OperationFailed), shownPath(path));
        return;
    }
    // The stored skin file follows whatever path the catalog now has in use.
    m_ctx.settings.skinFile = m_skins.catalog().currentPath();
    showCurrentInfo();
}

void SkinBrowserPage::showCurrentInfo()
{
    // The info shows the skin in use, which can differ from the selected row after a failed apply.
    const SkinFile& record = m_skins.catalog().inUse();
    m_author->setText(skinText(record.author));
    m_email->setText(skinText(record.email));
    m_messenger->setText(skinText(record.messenger));
    // Long texts show from their start.
    for (QLineEdit* field : {m_author, m_email, m_messenger}) {
        field->setCursorPosition(0);
    }
    m_comment->setPlainText(skinText(record.comment));
    const QImage sheet = sheetImage(record);
    // A sheet too small to hold the panel rectangle shows no preview.
    if (sheet.rect().contains(panelPicture)) {
        m_preview->setPixmap(QPixmap::fromImage(sheet.copy(panelPicture)));
    } else {
        m_preview->clear();
    }
}

void SkinBrowserPage::updateButtons()
{
    const SkinCatalog& catalog = m_skins.catalog();
    const int selected = skinIndexOfRow(m_list->currentRow());
    // Index 0, the built-in skin, and -1, no row, both leave export disabled; the menu's export
    // follows the same rule for its row.
    m_exportButton->setEnabled(selected > 0);
    m_deleteButton->setEnabled(catalog.removable(selected));
    const int context = skinIndexOfRow(m_contextRow);
    m_exportAction->setEnabled(context > 0);
    m_deleteAction->setEnabled(catalog.removable(context));
}

QMenu& SkinBrowserPage::contextMenuFor(int listRow)
{
    m_contextRow = listRow;
    updateButtons();
    const int index = skinIndexOfRow(listRow);
    // Switch is enabled only for a listed skin other than the one in use.
    m_switchAction->setEnabled(index >= 0 && index != m_skins.catalog().currentIndex());
    return *m_menu;
}

void SkinBrowserPage::importSkin()
{
    const QString source = m_prompts.importFile(text(Caption::ImportSkinTitle));
    // An empty source means the prompt was cancelled.
    if (source.isEmpty()) {
        return;
    }
    SkinCatalog& catalog = m_skins.catalog();
    // A file already in the catalog is not imported again, and the user gets the same message as
    // after an import.
    if (catalog.indexOfPath(localPath(source)) >= 0) {
        m_prompts.inform(dialogText(Dialog::SkinImported));
        return;
    }
    const SkinCatalog::Imported imported = catalog.importSkin(localPath(source));
    if (imported.code != SkinCode::ok) {
        m_prompts.error(dialogText(Dialog::SkinNotImported), source);
        return;
    }
    fillList();
    // If the imported index has no row, the first row is chosen.
    selectRow(std::max(rowOfSkinIndex(imported.index), 0));
    // The click step puts on the imported skin and writes the keys.
    clickStep();
    m_prompts.inform(dialogText(Dialog::SkinImported));
}

void SkinBrowserPage::exportSkin(int listRow)
{
    // -1, as the buttons pass it, means the current row; the menu passes its own row.
    const int row = listRow >= 0 ? listRow : m_list->currentRow();
    const int index = skinIndexOfRow(row);
    if (index < 0) {
        m_prompts.error(dialogText(Dialog::SkinNotExported), QString());
        return;
    }
    SkinCatalog& catalog = m_skins.catalog();
    const SkinInfo& entry = catalog.entries()[static_cast<std::size_t>(index)];
    // An entry without a path, as the built-in skin has, proposes its name in the skin folder; any
    // other proposes its own file.
    const QString proposed = entry.path.empty()
                                 ? shownPath(catalog.skinDir()) + skinText(entry.name) + QStringLiteral(".vds")
                                 : shownPath(entry.path);
    const QString target = m_prompts.exportFile(text(Caption::ExportSkinTitle), proposed);
    if (target.isEmpty()) {
        return;
    }
    if (catalog.exportSkin(index, localPath(target)) != SkinCode::ok) {
        m_prompts.error(dialogText(Dialog::SkinNotExported), target);
        return;
    }
    // The target may be a listed skin's file; when it is neither the built-in entry nor the
    // exported one, that entry is reread and the list rebuilt.
    const int over = catalog.indexOfPath(localPath(target));
    if (over > 0 && over != index) {
        catalog.refreshEntry(over);
        const int selected = skinIndexOfRow(m_list->currentRow());
        fillList();
        // The selection is restored by catalog index, since the refreshed entry's text can sort it
        // to another row.
        selectRow(rowOfSkinIndex(selected));
        if (over == selected) {
            // The file in use was replaced: put on what it holds now.
            catalog.select(0);
            // applySelected then puts on the selected skin again from the rewritten file.
            applySelected();
        }
        updateButtons();
    }
    m_prompts.inform(dialogText(Dialog::SkinExported));
}

void SkinBrowserPage::deleteSkin(int listRow)
{
    // The current row is kept now, to choose a row in the list rebuilt after the delete.
    const int remembered = m_list->currentRow();
    const int row = listRow >= 0 ? listRow : remembered;
    SkinCatalog& catalog = m_skins.catalog();
    const int index = skinIndexOfRow(row);
    // A skin that cannot be removed, a missing row included, is refused before any question.
    if (!catalog.removable(index)) {
        m_prompts.error(dialogText(Dialog::OperationFailed), QString());
        return;
    }
    // The question is asked only while the delete warning is on; No leaves everything unchanged.
    if (m_ctx.settings.skinWarning && !m_prompts.confirm(dialogText(Dialog::ConfirmDeleteSkin))) {
        return;
    }
    // The path is kept for the error message before the removal changes the entries.
    const QString path = shownPath(catalog.entries()[static_cast<std::size_t>(index)].path);
    // Deleting the skin in use first puts on the built-in skin and clears the stored skin file.
    if (index == catalog.currentIndex()) {
        m_skins.selectAndApply(0);
        m_ctx.settings.skinFile.clear();
    }
    const int code = catalog.removeSkin(index);
    // The rescan and refill run even when the removal failed, so the list shows what is on disk.
    catalog.rescan();
    fillList();
    // Example: with five rows and the last one (row 4) deleted, four rows remain and min(4, 3)
    // selects row 3.
    selectRow(std::min(remembered, m_list->count() - 1));
    clickStep();
    if (code == SkinCode::ok) {
        m_prompts.inform(dialogText(Dialog::SkinDeleted));
    } else {
        m_prompts.error(dialogText(Dialog::OperationFailed), path);
    }
}

void SkinBrowserPage::chooseSkinDirectory()
{
    Settings& settings = m_ctx.settings;
    QString chosen = m_prompts.folder(text(Caption::SetSkinsDirectory), shownPath(settings.skinDir));
    if (chosen.isEmpty()) {
        return;
    }
    // A trailing slash makes the choice comparable with the stored folder and lets a name be
    // appended to it, as the export proposal does.
    if (!chosen.endsWith(QLatin1Char('/'))) {
        chosen += QLatin1Char('/');
    }
    // Choosing the folder already set changes nothing.
    if (localPath(chosen) == settings.skinDir) {
        return;
    }
    // A path that is not a directory is refused with an error, and the setting is kept.
    if (!QFileInfo(chosen).isDir()) {
        m_prompts.error(dialogText(Dialog::OperationFailed), chosen);
        return;
    }
    settings.skinDir = localPath(chosen);
    m_skins.catalog().setSkinDir(settings.skinDir);
    m_skins.catalog().rescan();
    fillList();
    // After a folder change the built-in skin is chosen, or the last row when it is not listed,
    // and the click step puts it on.
    const int builtIn = rowOfSkinIndex(0);
    selectRow(builtIn >= 0 ? builtIn : m_list->count() - 1);
    clickStep();
}
