// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/OptionsAboutPage.h"

#include "HelpUrl.h"
#include "LangText.h"
#include "PlainText.h"
#include "ProgramContext.h"
#include "WindowPlace.h"
#include "dialogs/TipsArea.h"
#include "settings/LanguageTables.h"
#include "settings/TextIds.h"
#include "skin/PanelLook.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Both strings come from build-time macros. The update link is hidden and never filled when the
// address is empty.
const QString projectAddress = QStringLiteral(MEMVARA_PROJECT_URL);
const QString programName = QStringLiteral("Memvara Lite ") + QStringLiteral(MEMVARA_VERSION);

// The name and version in dark blue over a light-blue copy one pixel lower.
class TitleLabel : public QLabel
{
public:
    explicit TitleLabel(QWidget* parent) : QLabel(parent)
    {
        setObjectName(QStringLiteral("aboutTitle"));
        QFont font(QStringLiteral("Comic Sans MS"));
        font.setStyleHint(QFont::Cursive);
        font.setPixelSize(19);
        font.setBold(true);
        setFont(font);
        setText(programName);
        setAccessibleName(programName);
        // The two extra pixels leave room for the light copy, which is drawn one pixel lower than
        // the text.
        setMinimumHeight(fontMetrics().height() + 2);
    }

protected:
    // QLabel's own painting is replaced: alignment and wrapping are ignored. The light copy is
    // drawn first at (1, ascent+1) and the dark text over it at (0, ascent), so the light one
    // shows as an edge below and to the right.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setFont(font());
        const int baseline = fontMetrics().ascent();
        painter.setPen(QColor(0x87, 0xce, 0xfa));
        painter.drawText(1, baseline + 1, text());
        painter.setPen(QColor(0x00, 0x00, 0x8b));
        painter.drawText(0, baseline, text());
    }
};

} // namespace

// Only the layout and the fixed notice are set here. Captions and link texts stay empty until
// applyTexts runs.
OptionsAboutPage::OptionsAboutPage(ProgramContext& context, TipsArea* tips, QWidget* parent)
    : QWidget(parent), m_ctx(context), m_icon(plainLabel(this)), m_title(new TitleLabel(this)),
      m_description(plainLabel(this)), m_placesNotice(plainLabel(this)), m_keysLine(plainLabel(this)),
      m_keysLink(makeLink("keysLink")), m_stickersLine(plainLabel(this)),
      m_stickersLink(makeLink("stickersLink")), m_helpLine(plainLabel(this)),
      m_helpLink(makeLink("helpLink")), m_licenceLine(plainLabel(this)),
      m_licenceLink(makeLink("licenceLink")), m_updateLink(makeLink("updateLink"))
{
    setObjectName(QStringLiteral("aboutPage"));
    m_icon->setObjectName(QStringLiteral("aboutIcon"));
    m_description->setObjectName(QStringLiteral("aboutDescription"));
    m_description->setWordWrap(true);
    m_placesNotice->setObjectName(QStringLiteral("placesNotice"));
    m_placesNotice->setWordWrap(true);
    m_placesNotice->setText(QStringLiteral(
        "This desktop does not let programs place their windows or learn where they are: stickers come up "
        "where the desktop puts them, and the places stored for them are kept as they are. To have stickers "
        "where you put them, start Memvara Lite on X11 through Xwayland: QT_QPA_PLATFORM=xcb memvara-lite"));
    m_placesNotice->setAccessibleName(m_placesNotice->text());
    // The notice is shown only when windowPlacesKept() reports that window places cannot be kept.
    m_placesNotice->setVisible(!windowPlacesKept());
    showIcon();

    auto* head = new QGridLayout;
    // The icon spans both head rows on the left; column 1 stretches, so the title and the wrapped
    // description take the rest of the width.
    head->addWidget(m_icon, 0, 0, 2, 1, Qt::AlignTop);
    head->addWidget(m_title, 0, 1);
    head->addWidget(m_description, 1, 1);
    head->setColumnStretch(1, 1);

    auto* links = new QGridLayout;
    links->addWidget(m_keysLine, 0, 0);
    links->addWidget(m_keysLink, 0, 1);
    links->addWidget(m_stickersLine, 1, 0);
    links->addWidget(m_stickersLink, 1, 1);
    links->addWidget(m_helpLine, 2, 0);
    links->addWidget(m_helpLink, 2, 1);
    links->addWidget(m_licenceLine, 3, 0);
    links->addWidget(m_licenceLink, 3, 1);
    // The update link has a row of its own, spanning both columns, because it has no caption line
    // beside it.
    links->addWidget(m_updateLink, 4, 0, 1, 2);
    links->setColumnStretch(1, 1);
    m_updateLink->setVisible(!projectAddress.isEmpty());

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(m_placesNotice);
    layout->addLayout(links);
    // The tips area passed in is put into this page's layout, centred, above the closing stretch.
    layout->addWidget(tips, 0, Qt::AlignHCenter);
    layout->addStretch();
}

QLabel* OptionsAboutPage::makeLink(const char* name)
{
    QLabel* label = linkLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    // Strong focus lets the link be reached with the keyboard. Activating it emits linkOpened with
    // the URL rather than opening it here.
    label->setFocusPolicy(Qt::StrongFocus);
    connect(label, &QLabel::linkActivated, this,
            [this](const QString& link) { emit linkOpened(QUrl(link)); });
    return label;
}

void OptionsAboutPage::setLink(QLabel* label, const QString& text, const QUrl& url)
{
    // The caption becomes the link text and the accessible name, and the tooltip shows the full
    // URL.
    setLinkText(*label, text, url.toString());
    label->setAccessibleName(text);
    setPlainToolTip(*label, url.toString());
}

void OptionsAboutPage::applyTexts()
{
    const LanguageTables& language = m_ctx.language;
    auto caption = [&language](int i) { return langText(language, language.captions(i)); };
    m_description->setText(caption(Caption::ProgramDescription));
    m_keysLine->setText(caption(Caption::KeysHelpLine));
    setLink(m_keysLink, caption(Caption::KeysHelpLink), helpUrl(m_ctx.settings, m_ctx.language, "keys"));
    m_stickersLine->setText(caption(Caption::StickersHelpLine));
    setLink(m_stickersLink, caption(Caption::StickersHelpLink),
            helpUrl(m_ctx.settings, m_ctx.language, "sticker"));
    m_helpLine->setText(caption(Caption::ProgramHelpLine));
    // No topic is passed for the general help link.
    setLink(m_helpLink, caption(Caption::ProgramHelpLink), helpUrl(m_ctx.settings, m_ctx.language, nullptr));
    m_licenceLine->setText(caption(Caption::LicenceLine));
    setLink(m_licenceLink, caption(Caption::LicenceLink), helpUrl(m_ctx.settings, m_ctx.language, "licence"));
    if (!projectAddress.isEmpty()) {
        // The update link's visible text is the address itself.
        setLink(m_updateLink, projectAddress, QUrl(projectAddress));
    }
}

void OptionsAboutPage::showIcon()
{
    // The tray icon is taken at 16×16 and doubled to 32×32 without smoothing, so each source pixel
    // becomes a 2×2 block rather than a blur.
    m_icon->setPixmap(m_ctx.look.trayIcon.pixmap(QSize(16, 16))
                          .scaled(32, 32, Qt::KeepAspectRatio, Qt::FastTransformation));
    m_icon->setAccessibleName(programName);
}
