// A picture in the text of a published page keeps its shape on a desktop
// and on a phone (375 pixels wide), as Qt WebEngine shows the page: a
// picture sized in the page's text by a width and a height of its own (a
// photo of an imported site, or one resized in the design view) is narrowed
// to the page's column with its height following, and the page does not
// grow wider than the screen.
#include "PageScript.h"
#include "common/PictureCodec.h"
#include "common/WellKnownIds.h"
#include "editors/QtTestApplication.h"
#include "generation/StyleFixture.h"

#include "catalog/Catalog.h"
#include "publishing/PublishLocally.h"
#include "storage/ObjectFactory.h"
#include "storage/QueryGuard.h"
#include "storage/TolvexObject.h"
#include "storage/TolvexObjectContext.h"
#include "support/TempFolder.h"

#include <QTest>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

namespace {

constexpr int kPicturesAboutUsPage = 100003;

TEST(PublishedPictures, APictureSizedInThePageTextKeepsItsShapeOnEveryScreen)
{
    EnsureQtApplication();
    TStyleProgram program{1};
    const std::string code = program.Code();
    const std::string lang = program.Data().GetDefaultLangCode();
    TCatalog& catalog = program.Root().Catalog();
    TTolvexObjectContext& context = program.Root().ObjectContext();

    // A picture of 300 x 200 pixels, placed in the page's text at 2000 x 1333.
    const int image = catalog.CreateItem(301, 3, 0, code, program.Connection(), 0);
    {
        TPicture picture(300, 200, TPictureKind::Png);
        std::uint8_t* pixel = picture.Pixels();
        for (int i = 0; i < 300 * 200; ++i) {
            *pixel++ = 40;
            *pixel++ = static_cast<std::uint8_t>(i % 256);
            *pixel++ = 160;
            *pixel++ = 255;
        }
        std::unique_ptr<TTolvexObject> object =
            catalog.GetObjectFactory().CreateObjectTyped(image, context.GetClassId("Image"), 0, program.Connection(), code);
        std::istringstream bytes(TPictureCodec::ForKind(TPictureKind::Png).Encode(picture));
        object->SetBinaryData("ImageData", "XXX", "image/png", bytes, 0, nullptr);
        object->SetNumber("ImageWidth", 300, 0);
        object->SetNumber("ImageHeight", 200, 0);
        object->Save();
    }
    std::unique_ptr<TTolvexObject> design =
        catalog.GetObjectFactory().GetObjectTyped(kPicturesAboutUsPage, context.GetClassId("CommonDesign"), program.Connection(), code);
    design->SetLangString("TopHTMLValue", lang,
                          "<p><img id=\"photo\" src=\"../images/" + std::to_string(image) +
                              ".png\" style=\"width:2000px;height:1333px\" alt=\"Harbour\"></p>",
                          0);
    design->Save();

    TTempFolder site;
    std::vector<std::string> params{"Path=" + site.Path(), "LangCode=" + lang, "IndexFileName=index.html"};
    TPublishLocally publish(params, program.Connection(),
                            TPublisherEnvironment{program.fixture.Gui(), nullptr, nullptr, &program.Root()});
    publish.Run();
    ASSERT_TRUE(publish.Succeeded());

    QWebEngineView view;
    for (const int width : {1280, 375}) {
        SCOPED_TRACE(width);
        view.resize(width, 900);
        view.show();
        bool loaded = false;
        QObject::connect(view.page(), &QWebEnginePage::loadFinished, &view, [&](bool) { loaded = true; },
                         Qt::SingleShotConnection);
        view.load(QUrl::fromLocalFile(QString::fromStdString(site.File(lang + "/" + std::to_string(kPicturesAboutUsPage) + ".html"))));
        ASSERT_TRUE(QTest::qWaitFor([&] { return loaded; }, 60000)) << "the page did not load";
        const QStringList sizes = EvaluateInPage(*view.page(), R"(
            (() => {
              const photo = document.getElementById('photo');
              const shown = photo.getBoundingClientRect();
              const column = photo.closest('.user-content').getBoundingClientRect();
              return [shown.width, shown.height, column.width, document.documentElement.scrollWidth,
                      window.innerWidth].join(' ');
            })())").toString().split(' ');
        ASSERT_EQ(sizes.size(), 5);
        const double shownWidth = sizes[0].toDouble(), shownHeight = sizes[1].toDouble();
        EXPECT_LE(shownWidth, sizes[2].toDouble() + 0.5) << "wider than the page's column";
        EXPECT_NEAR(shownHeight, shownWidth * 1333 / 2000, 2.0) << "the picture lost its shape";
        EXPECT_LE(sizes[3].toInt(), sizes[4].toInt()) << "the page is wider than the screen";
        SaveWidgetPicture(view, QString("published-picture-%1").arg(width));
    }
}

}  // namespace
