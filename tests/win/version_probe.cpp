// Carries the program's version record and icon, so that the tests can read them back with the
// same calls Windows Explorer uses.
int main()
{
    return 0;
}
