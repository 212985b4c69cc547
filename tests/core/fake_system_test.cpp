// The recording fake keeps the promises of the system it stands in for: the same checks as the
// real system's in the adapters' tests, so the core's tests lean on nothing the system would not
// do.
#include "support/fake_system.h"
#include "support/system_contract.h"

namespace
{

class FakeWorld final : public ContractWorld
{
public:
    System &system() override { return system_; }
    std::u16string folderWith(const std::vector<std::u16string> &names) override
    {
        const std::u16string folder = u"/games";
        system_.folders[folder] = names;
        for (const std::u16string &name : names)
            system_.files[pathIn(folder, name)];
        system_.folders[pathIn(folder, u"sub")];
        return folder;
    }
    std::u16string pathIn(const std::u16string &folder, std::u16string_view name) override
    {
        return folder + u'/' + std::u16string(name);
    }
    bool failWrites() override
    {
        system_.writeFailure = SettingsFailure{u"/home/user/.config", u"No space left on device"};
        return true;
    }

private:
    Journal journal_;
    FakeSystem system_{journal_};
};

}  // namespace

TEST_CASE("the fake system keeps System's promises")
{
    FakeWorld world;
    CheckSystemContract(world);
}
