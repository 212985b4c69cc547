#include "about/about_box.h"

#include "app_info.h"
#include "core/test_support.h"
#include "platform/app_folder.h"

using namespace about_box;

TEST_CASE("the About box's version line and what each button opens")
{
    CHECK(VersionLine() == u"Reravodidaroz v1.0.0");
    const std::u16string folder = u"C:\\Games";
    // The maker's addresses are whatever the build was given.
    CHECK(TargetOf(HomepageButton, folder) == std::u16string(MakerHomepage));
    CHECK(TargetOf(MailButton, folder) ==
          u"mailto:" + std::u16string(MakerEmail) + u"?Subject=Reravodidaroz program");
    CHECK(TargetOf(DocumentButton, folder) ==
          folder + platform::PathSeparator + u"Reravodidaroz.txt");
    CHECK_FALSE(TargetOf(OkButton, folder));
}
