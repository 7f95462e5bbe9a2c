// The interface language named by the language file sets the locale of dates
// and numbers and the language of Qt's own dialogs.
#include "core/InterfaceLanguage.h"
#include "support/TestHome.h"

#include <QApplication>
#include <QDate>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// Leaves the process as it found it: default locale and no translators.
class InterfaceLanguage : public testing::Test {
protected:
    void TearDown() override
    {
        QLocale::setDefault(m_before);
        // findChildren returns its own list, so deleting translators inside the loop does not
        // disturb it. Only those that are children of the application object, at any depth, are
        // found.
        for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
    // Filled when the fixture is built, before the test body runs: a QLocale made without
    // arguments is a copy of the default locale at that moment.
    QLocale m_before;
};

} // namespace

TEST_F(InterfaceLanguage, LocaleOfTheLanguageFileName)
{
    EXPECT_EQ(LocaleOfLanguageFile(QStringLiteral("/x/lang/pt_BR.ini")).name(), QStringLiteral("pt_BR"));
    EXPECT_EQ(LocaleOfLanguageFile(QStringLiteral("/x/lang/en_US.ini")).name(), QStringLiteral("en_US"));
    // An empty path, a name that is no locale and a name with nothing before the extension give
    // the C locale.
    for (const char* unknown : {"", "/x/lang/textos.ini", "/x/lang/.ini"}) {
        SCOPED_TRACE(unknown);
        EXPECT_EQ(LocaleOfLanguageFile(QString::fromUtf8(unknown)).language(), QLocale::C);
    }
}

TEST_F(InterfaceLanguage, PortugueseDatesAndQtButtons)
{
    // The language is expected from the name pt_BR.ini in this value; the test itself writes no
    // such file.
    testing_support::writeHomeFile(QStringLiteral("config.ini"),
                                   "[SYS CONFIG]\r\nTEXT_PATH=<APP_PATH>/lang/pt_BR.ini\r\n");
    EXPECT_EQ(ApplyInterfaceLanguage(*qApp).name(), QStringLiteral("pt_BR"));
    EXPECT_EQ(QLocale().toString(QDate(2026, 12, 15), QLocale::ShortFormat), QStringLiteral("15/12/2026"));
    EXPECT_EQ(QLocale().toString(1.5, 'f', 1), QStringLiteral("1,5"));

    QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Save | QDialogButtonBox::Open);
    // Drops the mnemonic mark, so that "&Salvar" and "Salvar" compare as the same caption.
    const auto caption = [&](QDialogButtonBox::StandardButton which) {
        return buttons.button(which)->text().remove(QLatin1Char('&'));
    };
    EXPECT_EQ(caption(QDialogButtonBox::Cancel), QStringLiteral("Cancelar"));
    EXPECT_EQ(caption(QDialogButtonBox::Save), QStringLiteral("Salvar"));
    EXPECT_EQ(caption(QDialogButtonBox::Open), QStringLiteral("Abrir"));
}

TEST_F(InterfaceLanguage, WithoutTheKeyNothingChangesAndNothingIsWritten)
{
    testing_support::writeHomeFile(QStringLiteral("config.ini"), "[SYS CONFIG]\r\n");
    const QLocale before;
    ApplyInterfaceLanguage(*qApp);
    EXPECT_EQ(QLocale().name(), before.name());
    // Looking for the absent key must not add it, so the file is compared byte for byte.
    EXPECT_EQ(testing_support::readHomeFile(QStringLiteral("config.ini")), QByteArray("[SYS CONFIG]\r\n"));
}
