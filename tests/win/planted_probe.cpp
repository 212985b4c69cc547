// Stands in for a DLL dropped beside the program, named as no system DLL is: whether it can be
// loaded by its bare name tells where the program looks for DLLs.
extern "C" __declspec(dllexport) int PlantedProbe()
{
    return 42;
}
