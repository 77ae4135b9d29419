#include "support/window_gallery.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QToolButton>
#include <QWidget>

#include <cmath>

namespace corvane::test {

namespace {

QString describe(const QWidget* w)
{
    const QString name = w->objectName().isEmpty() ? QStringLiteral("(unnamed)") : w->objectName();
    return name + QLatin1Char(' ') + windowClassName(w);
}

QString sizeText(const QSize& s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); }

// A control inside an item view or scroll area scrolls into sight; its place says nothing of
// the window's layout.
bool scrolls(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()))
            if (area->viewport() == p)
                return true;
    return false;
}

// The text as drawn: "&" marks the next letter, "&&" is one "&".
QString shownText(const QString& text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
        }
        out += text.at(i);
    }
    return out;
}

QSize textSize(const QFont& font, const QString& text)
{
    const QFontMetrics fm(font);
    const QRect r = fm.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop, text);
    return r.size();
}

void checkLabel(const QLabel* label, QStringList& found)
{
    const QString text = label->text();
    if (text.trimmed().isEmpty() || label->textFormat() == Qt::MarkdownText)
        return;
    const int m = label->margin();
    const QRect room = label->contentsRect().adjusted(m, m, -m, -m);
    const bool rich = label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    QSize need;
    if (rich) {
        QTextDocument doc;
        doc.setDefaultFont(label->font());
        doc.setDocumentMargin(0);
        doc.setHtml(text);
        if (label->wordWrap())
            doc.setTextWidth(room.width());
        need = QSize(int(std::ceil(label->wordWrap() ? doc.idealWidth() : doc.size().width())),
                     int(std::ceil(doc.size().height())));
    } else {
        const QFontMetrics fm(label->font());
        int flags = int(label->alignment());
        if (label->wordWrap())
            flags |= Qt::TextWordWrap;
        if (label->buddy())
            flags |= Qt::TextShowMnemonic;
        need = fm.boundingRect(room, flags, label->buddy() ? text : text).size();
    }
    if (need.width() > room.width() || need.height() > room.height())
        found << QStringLiteral("%1 \"%2\" needs %3, has %4")
                     .arg(describe(label), text.left(60), sizeText(need), sizeText(room.size()));
}

void checkButton(QAbstractButton* b, QStringList& found)
{
    if (b->text().isEmpty() || qobject_cast<QToolButton*>(b))
        return;
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox*>(b))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton*>(b))
        contents = QStyle::SE_RadioButtonContents;
    const QRect room = b->style()->subElementRect(contents, &opt, b);
    QSize need = textSize(b->font(), shownText(b->text()));
    if (!b->icon().isNull())
        need.rwidth() += b->iconSize().width() + 4;
    if (need.width() > room.width() || need.height() > room.height())
        found << QStringLiteral("%1 \"%2\" needs %3, has %4")
                     .arg(describe(b), b->text(), sizeText(need), sizeText(room.size()));
}

void checkGroupTitle(const QGroupBox* g, QStringList& found)
{
    if (g->title().isEmpty())
        return;
    const int need = textSize(g->font(), shownText(g->title())).width();
    const int room = g->width() - 2 * g->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, g) - 8;
    if (need > room)
        found << QStringLiteral("%1 title \"%2\" needs %3 px, has %4 px").arg(describe(g), g->title()).arg(need).arg(room);
}

void checkHeader(const QHeaderView* header, QStringList& found)
{
    if (header->orientation() != Qt::Horizontal || !header->model())
        return;
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int i = 0; i < header->count(); ++i) {
        if (header->isSectionHidden(i) || header->sectionSize(i) <= 0)
            continue;
        const QString text = header->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;
        QFont font = header->font();
        const QVariant f = header->model()->headerData(i, Qt::Horizontal, Qt::FontRole);
        if (f.canConvert<QFont>())
            font = f.value<QFont>().resolve(font);
        const QSize need = textSize(font, text);
        const int room = header->sectionSize(i) - 2 * margin;
        if (need.width() > room || need.height() > header->height())
            found << QStringLiteral("%1 column %2 \"%3\" needs %4 px, has %5 px")
                         .arg(describe(header->parentWidget() ? header->parentWidget() : header))
                         .arg(i)
                         .arg(text)
                         .arg(need.width())
                         .arg(room);
    }
}

} // namespace

QString windowClassName(const QWidget* window)
{
    QString name = QString::fromLatin1(window->metaObject()->className());
    const int cut = name.lastIndexOf(QLatin1String("::"));
    return cut < 0 ? name : name.mid(cut + 2);
}

QStringList clippedControls(QWidget* window)
{
    QStringList found;
    const QList<QWidget*> children = window->findChildren<QWidget*>();
    for (QWidget* w : children) {
        if (w->isWindow() || !w->isVisibleTo(window) || qobject_cast<QMenu*>(w))
            continue;
        bool inOwnWindow = true;
        for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
            if (p->isWindow())
                inOwnWindow = false;
        if (!inOwnWindow)
            continue;
        if (auto* header = qobject_cast<QHeaderView*>(w))
            checkHeader(header, found);
        if (scrolls(w, window))
            continue;
        const QWidget* parent = w->parentWidget();
        if (parent && !QRect(QPoint(0, 0), parent->size()).contains(w->geometry()))
            found << QStringLiteral("%1 at %2,%3 %4 lies outside %5 %6")
                         .arg(describe(w))
                         .arg(w->x())
                         .arg(w->y())
                         .arg(sizeText(w->size()), describe(parent), sizeText(parent->size()));
        if (auto* label = qobject_cast<QLabel*>(w))
            checkLabel(label, found);
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            checkButton(button, found);
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            checkGroupTitle(group, found);
    }
    return found;
}

QString saveGalleryPicture(QWidget* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("CORVANE_GALLERY_DIR");
    if (folder.isEmpty())
        return QString();
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    return window->grab().save(path) ? path : QString();
}

} // namespace corvane::test
