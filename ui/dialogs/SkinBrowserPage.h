// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QAction;
class QPlainTextEdit;
class QGroupBox;
class QPushButton;
class SkinManager;
struct ProgramContext;

// What the skin browser asks the person. The program's own file dialogs and message boxes by
// default; an empty path means the dialog was cancelled.
struct SkinBrowserPrompts
{
    std::function<QString(const QString& title)> importFile;
    std::function<QString(const QString& title, const QString& proposed)> exportFile;
    std::function<QString(const QString& title, const QString& start)> folder;
    std::function<bool(const QString& question)> confirm;
    std::function<void(const QString& text)> inform;
    // `detail` names the file or folder concerned.
    std::function<void(const QString& text, const QString& detail)> error;
};

// The options dialog's skin browser: the skins of the skin directory, the current one's texts and
// panel picture, and importing, exporting and deleting skin files. Every change takes effect at
// once: the panel is dressed and the skin keys of notes.cfg are written, whatever ends the dialog.
class SkinBrowserPage : public QWidget
{
    Q_OBJECT

public:
    using AroundSystemDialog = std::function<void(const std::function<void()>&)>;

    SkinBrowserPage(ProgramContext& context, SkinManager& skins, std::function<void()> writeSkinKeys,
                    AroundSystemDialog aroundSystemDialog, QWidget* parent = nullptr);

    // Lists the skin directory again and shows the current skin; run when the dialog is shown.
    void refresh();
    void applyTexts();
    void setPrompts(SkinBrowserPrompts prompts);

    void importSkin();
    // On the selected skin, or on `listRow` when given (the context menu's item).
    void exportSkin(int listRow = -1);
    void deleteSkin(int listRow = -1);
    void chooseSkinDirectory();
    // The context menu as it would open over `listRow` (-1: over no entry).
    QMenu& contextMenuFor(int listRow);

signals:
    // The link to the help on skins.
    void helpRequested();

private:
    void fillList();
    int skinIndexOfRow(int row) const;
    int rowOfSkinIndex(int index) const;
    void selectRow(int row);
    void clickStep();
    void applySelected();
    void showCurrentInfo();
    void updateButtons();
    void skinKeysChanged();
    QString text(int caption) const;
    QString dialogText(int id) const;

    ProgramContext& m_ctx;
    SkinManager& m_skins;
    std::function<void()> m_writeSkinKeys;
    AroundSystemDialog m_aroundSystemDialog;
    SkinBrowserPrompts m_prompts;
    int m_contextRow = -1;

    QLabel* m_listLabel;
    QListWidget* m_list;
    QPushButton* m_directoryButton;
    QCheckBox* m_randomSkin;
    QCheckBox* m_warning;
    QGroupBox* m_operations;
    QPushButton* m_importButton;
    QPushButton* m_exportButton;
    QPushButton* m_deleteButton;
    QGroupBox* m_info;
    QLabel* m_preview;
    QLabel* m_authorLabel;
    QLabel* m_emailLabel;
    QLabel* m_messengerLabel;
    QLabel* m_commentLabel;
    QLineEdit* m_author;
    QLineEdit* m_email;
    QLineEdit* m_messenger;
    QPlainTextEdit* m_comment;
    QLabel* m_note;
    QLabel* m_helpLink;
    QMenu* m_menu;
    QAction* m_switchAction;
    QAction* m_exportAction;
    QAction* m_deleteAction;
};
