// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor for start-up: a bare Qt window as rich as the main menu (its size, a JPEG
// background, eight captioned buttons and two labels) and nothing of ours.
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>
#include <array>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral(u"فيلوناس"));
    window.setFixedSize(227, 166);

    auto* background = new QLabel(&window);
    background->setPixmap(QPixmap(QStringLiteral(":/floor/form1_background.jpg")));
    background->setGeometry(0, 0, 230, 174);

    const std::array<const char16_t*, 2> labels{u"المجسمات", u"المضلعات"};
    for (int column = 0; column < 2; ++column) {
        auto* label = new QLabel(QString::fromUtf16(labels[column]), &window);
        label->setGeometry(112 - 104 * column, 16, 105, 25);
    }
    const std::array<const char16_t*, 8> captions{
        u"متوازي المستطيلات", u"المكعب", u"الأسطوانة", u"المستطيل", u"المربع", u"الدائرة", u"خروج", u"نبذة"};
    for (int i = 0; i < 6; ++i) {
        auto* button = new QPushButton(QString::fromUtf16(captions[i]), &window);
        button->setGeometry(i < 3 ? 112 : 8, 40 + 24 * (i % 3), i < 3 ? 105 : 97, 25);
    }
    for (int i = 6; i < 8; ++i) {
        auto* button = new QPushButton(QString::fromUtf16(captions[i]), &window);
        button->setGeometry(8 + 64 * (i - 6), 128, 57, 25);
    }

    window.show();
    return app.exec();
}
