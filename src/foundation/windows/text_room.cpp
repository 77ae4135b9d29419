#include "foundation/windows/text_room.h"

#include <QEvent>
#include <QFont>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionViewItem>
#include <QTimer>

namespace corvane {

int boxWidthFor(const QLineEdit* box, const QString& sample)
{
    // What the style keeps round the text (frame, its contents margin), measured on the box as
    // it is, then the text margins, the two pixels either side the box keeps and the cursor.
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.rect = QRect(0, 0, 1000, box->sizeHint().height());
    opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box);
    const QMargins m = box->textMargins();
    const int around = opt.rect.width() - contents.width() + m.left() + m.right();
    return box->fontMetrics().horizontalAdvance(sample) + around + 2 * 2 + 1 + 2;
}

void fitBoxTo(QLineEdit* box, const QString& sample)
{
    box->setMinimumWidth(boxWidthFor(box, sample));
}

void fitPositionBox(QLineEdit* box, bool latitude)
{
    // The widest digits of the form, with room for its hemisphere letter.
    fitBoxTo(box, latitude ? QStringLiteral("00.00.00W") : QStringLiteral("000.00.00W"));
}

void fitListTo(QListWidget* list, const QString& sample)
{
    // The line measured as the list lays out its own lines: its font, the item margins and the
    // tab stops a tab jumps to.
    QStyleOptionViewItem line;
    line.initFrom(list);
    line.font = list->font();
    line.fontMetrics = QFontMetrics(line.font);
    line.features = QStyleOptionViewItem::HasDisplay;
    line.text = sample;
    line.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    const int lineWidth = list->style()->sizeFromContents(QStyle::CT_ItemViewItem, &line, QSize(), list).width();
    const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    list->setMinimumWidth(lineWidth + 2 * list->frameWidth() + scrollBar + 4);
}

QString widestSingleText() { return QStringLiteral("0.0000000"); }

namespace {
// Sets its window's minimum size to the size the window has once it first shows (after its own
// show handling, which may grow it to hold a text set then), then goes.
class OpeningSizeHolder : public QObject {
public:
    explicit OpeningSizeHolder(QWidget* window) : QObject(window) { window->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched == parent()) {
            auto* window = static_cast<QWidget*>(watched);
            window->removeEventFilter(this);
            QTimer::singleShot(0, this, [this, window] {
                window->setMinimumSize(window->size());
                deleteLater();
            });
        }
        return false;
    }
};
} // namespace

void holdOpeningSizeAsMinimum(QWidget* window) { new OpeningSizeHolder(window); }

void useFixedPitch(QWidget* control)
{
    QFont fixed(QStringLiteral("Monospace"));
    fixed.setStyleHint(QFont::TypeWriter);
    control->setFont(fixed);
}

} // namespace corvane
