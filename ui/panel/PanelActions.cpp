#include "panel/PanelActions.h"

#include "LangText.h"
#include "settings/LanguageTables.h"
#include "skin/PanelLook.h"

namespace {
const char* const shortcutProperty = "memvaraShortcut";
const char* const captionProperty = "memvaraCaption";
} // namespace

PanelActions::PanelActions(QObject* parent)
    : QObject(parent), NewNote(make("NewNote")), NewQNote(make("NewQNote")), NewCNote(make("NewCNote")),
      Scheduled(make("Scheduled")), ShowAll(make("ShowAll")), HideAll(make("HideAll")),
      Editor(make("Editor")), Options(make("Options")), About(make("About")), pMinimize(make("pMinimize")),
      pClose(make("pClose")), pRestore(make("pRestore"))
{
}

QAction* PanelActions::make(const char* name)
{
    auto* action = new QAction(this);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

void PanelActions::setImages(const PanelLook& look)
{
    // The panel buttons' glyphs, in button order; the wide ones hold a disabled state too.
    const std::array<QAction*, 9> byButton{NewNote, NewQNote, NewCNote, Scheduled, ShowAll,
                                           HideAll, Editor,   Options,  About};
    for (std::size_t i = 0; i < byButton.size(); ++i) {
        const QPixmap& glyph = look.buttonGlyphs[i];
        QIcon icon;
        if (glyph.width() > glyph.height()) {
            icon.addPixmap(stateOf(glyph, 0), QIcon::Normal);
            icon.addPixmap(stateOf(glyph, 1), QIcon::Disabled);
        } else {
            icon.addPixmap(glyph);
        }
        byButton[i]->setIcon(icon);
    }
    pMinimize->setIcon(QIcon(look.imageList1[10]));
    pRestore->setIcon(QIcon(look.imageList1[10]));
    pClose->setIcon(QIcon(look.imageList1[11]));
}

void PanelActions::applyTexts(const LanguageTables& language)
{
    struct Text
    {
        QAction* action;
        int hint;    // Texts & Hints
        int caption; // Captions; -1 when the action has no menu item
    };
    const Text texts[] = {
        {NewNote, 12, 56}, {NewQNote, 21, 71},  {NewCNote, 24, 72}, {Scheduled, 14, 59},
        {ShowAll, 15, 60}, {HideAll, 16, 61},   {Editor, 13, 57},   {Options, 17, 62},
        {About, 18, 63},   {pMinimize, 19, -1}, {pClose, 20, 65},   {pRestore, -1, 64},
    };
    for (const Text& t : texts) {
        if (t.hint >= 0) {
            t.action->setToolTip(langText(language, language.texts(t.hint)));
        }
        setCaption(t.action, t.caption >= 0 ? langText(language, language.captions(t.caption)) : t.action->toolTip());
    }
}

void PanelActions::setShortcutText(QAction* action, const QString& text)
{
    action->setProperty(shortcutProperty, text);
    setCaption(action, action->property(captionProperty).toString());
}

void PanelActions::setCaption(QAction* action, const QString& caption)
{
    action->setProperty(captionProperty, caption);
    const QString shortcut = action->property(shortcutProperty).toString();
    // Menus show what follows a tab as the item's shortcut column.
    action->setText(shortcut.isEmpty() ? caption : caption + '\t' + shortcut);
}
