#include "about/about_box.h"

#include "core/test_support.h"
#include "platform/app_folder.h"

TEST_CASE("the About box's version line and targets")
{
    CHECK(about_box::VersionLine() == u"Reravodidaroz v1.0.0");
    CHECK(about_box::MailLink() == u"mailto:dudavav@example.org?Subject=Reravodidaroz program");
    CHECK(about_box::HomepageAddress() == u"https://www.example.org/dudavav/");
    const std::u16string folder = u"C:\\Games";
    CHECK(about_box::DocumentPath(folder) ==
          folder + platform::PathSeparator + u"Reravodidaroz.txt");
}
