// What Qt's font database, FreeType and fontconfig keep until the process ends (the tests'
// suppressions say the same); none of it is ours. Linked into the targets that lay text out.
extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libQt6Gui.so\nleak:libfontconfig.so\nleak:libfreetype.so\n";
}
