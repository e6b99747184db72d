/*
 * Adds three dimmed status-bar labels and lights each one while its lock key is on. An
 * application-wide event filter calls Refresh on key and activation events. Refresh asks read for
 * the state, which comes from a test reader when one is set, otherwise from an X11 reader made on
 * first use, and from nothing outside an xcb session.
 */
#include "shell/LockIndicators.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QStatusBar>

#include <utility>

namespace {

// A function-local static, so the test reader is built on first use and starts empty.
LockIndicators::Reader& testReader() {
    static LockIndicators::Reader reader;
    return reader;
}

}  // namespace

LockIndicators::LockIndicators(QStatusBar* bar, QObject* parent) : QObject(parent) {
    const auto make = [bar](const char* text) {
        auto* label = new QLabel(QString::fromLatin1(text), bar);
        label->setAlignment(Qt::AlignCenter);
        // All three panes take the width of the widest text, SCRL, plus a margin, so they line up
        // equally.
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("SCRL")) + 10);
        label->setEnabled(false);
        bar->addPermanentWidget(label);
        return label;
    };
    m_caps = make("CAP");
    m_num = make("NUM");
    m_scroll = make("SCRL");
    QCoreApplication::instance()->installEventFilter(this);
    Refresh();
}

LockIndicators::~LockIndicators() = default;

LockIndicators::Reader LockIndicators::SetReaderForTesting(Reader reader) {
    // Hands back the previous reader, so a test can put it back when it ends.
    return std::exchange(testReader(), std::move(reader));
}

std::optional<platform::sys::LockKeyState> LockIndicators::read() {
    if (testReader())
        return testReader()();
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return std::nullopt;
    if (!m_x11)
        m_x11 = std::make_unique<platform::sys::X11KeyboardLocks>();
    return m_x11->Read();
}

void LockIndicators::Refresh() {
    // With no reading, the panes fall back to a default-constructed state.
    const platform::sys::LockKeyState state = read().value_or(platform::sys::LockKeyState{});
    m_caps->setEnabled(state.caps);
    m_num->setEnabled(state.num);
    m_scroll->setEnabled(state.scroll);
}

bool LockIndicators::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ApplicationActivate:
        // A key event reaches several objects on its way; one reading per event is enough.
        if (watched->isWidgetType() || watched == QCoreApplication::instance())
            Refresh();
        break;
    default:
        break;
    }
    // Events are only watched, never consumed.
    return false;
}
