// Names, announcements, hands and lives for screen readers, kept in step with Form1.
#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>

#include "elementwidgets.h"
#include "form1.h"
#include "gamewindow.h"
#include "keyrouting.h"

namespace janken {
namespace {

using E = ElementId;

// A title image, seen as the button it looks like. Only the lit images take a click, and a
// press from assistive technology does what a click does where a click could land.
class TitleImageAccessible final : public QAccessibleWidget {
public:
    explicit TitleImageAccessible(ImageElement* image) : QAccessibleWidget(image, QAccessible::Button) {}

    QStringList actionNames() const override {
        return image()->clickable() ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString& action) override {
        if (action == pressAction() && image()->clickable() && pointerCanReach(image())) image()->click();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    ImageElement* image() const { return static_cast<ImageElement*>(widget()); }
};

QAccessibleInterface* titleImageFactory(const QString&, QObject* object) {
    if (auto* image = dynamic_cast<ImageElement*>(object)) return new TitleImageAccessible(image);
    return nullptr;
}

// A hand's name is its button's: what the player hears on the button is what the throw reads.
QString handName(Hand hand) { return accessibleNameOf(handInfo(hand).button); }

// Both hands of the throw whose pictures show, or nothing while either is hidden.
QString handsShown(const Form1& form) {
    QString mine, theirs;
    for (Hand hand : {Hand::Gu, Hand::Tyo, Hand::Pa}) {
        const HandInfo& info = handInfo(hand);
        if (form.element(info.playerPicture).Visible) mine = handName(hand);
        if (form.element(info.opponentPicture).Visible) theirs = handName(hand);
    }
    if (mine.isEmpty() || theirs.isEmpty()) return {};
    return QStringLiteral("あなた：%1、相手：%2").arg(mine, theirs);
}

// A bar's name with the lives its width shows: the bars, not the counts, are what the player
// sees, and they follow the counts only at the next message click.
QString lifeName(const Form1& form, ElementId bar) {
    const float oneLife = form.element(E::Shape1).Width / 5.0f;
    const int lives = qRound(form.element(bar).Width / oneLife);
    return QStringLiteral("%1 %2／5").arg(accessibleNameOf(bar)).arg(lives);
}

// Says the text now, whatever has the focus. Toolkits without announcements still send the
// name and description changes that carry the same text.
void announce(QWidget* widget, const QString& text) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (text.isEmpty() || !QAccessible::isActive()) return;
    QAccessibleAnnouncementEvent event(widget, text);
    QAccessible::updateAccessibility(&event);
#else
    Q_UNUSED(widget);
    Q_UNUSED(text);
#endif
}

}  // namespace

QString accessibleNameOf(ElementId id) {
    switch (id) {
        case E::gu: return QStringLiteral("グー");
        case E::ty: return QStringLiteral("チョキ");
        case E::pa: return QStringLiteral("パー");
        case E::Image1: case E::Image2: return QStringLiteral("スタート");
        case E::Image3: case E::Image4: return QStringLiteral("おわる");
        case E::picGu: return QStringLiteral("あなたの手：グー");
        case E::picTyo: return QStringLiteral("あなたの手：チョキ");
        case E::picPa: return QStringLiteral("あなたの手：パー");
        case E::picGuteki: return QStringLiteral("相手の手：グー");
        case E::picTyoteki: return QStringLiteral("相手の手：チョキ");
        case E::picPateki: return QStringLiteral("相手の手：パー");
        case E::pic1: case E::pic2: case E::pic3: case E::pic4: case E::pic5: return QStringLiteral("対戦相手");
        case E::pic6: return QStringLiteral("みんなで記念撮影");
        case E::tLife: return QStringLiteral("相手のライフ");
        case E::pLife: return QStringLiteral("プレイヤーライフ");
        default: return {};
    }
}

void followForAssistiveTechnology(GameWindow& window, Form1& form) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(titleImageFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);

    for (const ElementInfo& info : elementTable()) {
        const QString name = accessibleNameOf(info.id);
        if (!name.isEmpty()) window.elementWidget(info.id)->setAccessibleName(name);
    }
    for (E bar : {E::tLife, E::pLife}) window.elementWidget(bar)->setAccessibleName(lifeName(form, bar));
    window.elementWidget(E::lblMsg)->setAccessibleDescription(handsShown(form));

    QPointer<GameWindow> guard(&window);
    form.onChange([guard, &form](ElementId id, Property property) {
        if (!guard) return;
        QWidget* message = guard->elementWidget(E::lblMsg);
        if (id == E::lblMsg && property == Property::Caption) {
            // The label has already taken the text and sent its own name change.
            announce(message, static_cast<QLabel*>(message)->text());
        } else if (property == Property::Visible && elementInfo(id).parent == ElementParent::Frame1) {
            const QString hands = handsShown(form);
            if (hands != message->accessibleDescription()) {
                message->setAccessibleDescription(hands);
                announce(message, hands);
            }
        } else if (property == Property::Width && (id == E::tLife || id == E::pLife)) {
            QWidget* bar = guard->elementWidget(id);
            const QString name = lifeName(form, id);
            if (name != bar->accessibleName()) {
                bar->setAccessibleName(name);
                announce(bar, name);
            }
        }
    });
}

}  // namespace janken
