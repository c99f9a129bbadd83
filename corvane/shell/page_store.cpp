/*
 * Holds the fixed texts of the shell and serves them as pages. The texts are written in kPages;
 * BuildStore flattens them once into a single list of lines and notes where each page starts.
 * FindPage goes to that start, reads the height and collects lines up to the end mark. The pages
 * it returns only view the strings of the store, which is built on first use and not changed
 * afterwards.
 */
#include "corvane/shell/page_store.h"

#include <cstdlib>
#include <initializer_list>

namespace corvane::shell {

// The extern declaration in the header gives this constant external linkage; without it a const at
// namespace scope would be private to this source file. The blanks at the ends belong to the text,
// as they pad both lines to the same width.
const char* const kNoticeLines[2] = {
    "  Velmora V 4.00, a keyboard menu shell for Linux. Left/Right or a first      ",
    "  letter opens a menu; Up/Down and Enter, or a digit, runs an item; Esc ends. ",
};

const char* const kMakerLine = "Velmora V 4.00: a menu shell with demonstrations, made for Linux.";

namespace {

// A page as it is written in the source, before BuildStore turns it into lines. The array behind
// each initializer_list lives as long as kPages because the list is brace-initialised directly as
// a member of that array. A constructor taking the list as a parameter would lose this and leave
// the list pointing at a dead array.
struct PageText {
    PageId id;
    // Interior rows of the box, chosen apart from the number of lines. It may be larger:
    // kOrdering2 has 5 lines in 13 rows. It must not be smaller, or the last lines would be
    // written over the bottom border.
    int height;
    std::initializer_list<const char*> lines;
};

// Each PageId needs exactly one entry. The order of the entries is free, since BuildStore files
// each page under its id. A missing entry would still compile: the array would be filled up with a
// zeroed one, which has the id kAbout1 and height 0 and would take the place of that page. The
// prompt pages are tied to the settings editor. It writes the current value right behind their
// first line at a fixed column, and their texts repeat the limits it checks, so a change to either
// needs a look at both.
const PageText kPages[kPageCount] = {
    {PageId::kAbout1,
     14,
     {"       V E L M O R A    M E N U    S H E L L   V 4.00",
      "------------------------------------------------------------- ",
      "Velmora is a keyboard menu shell for the colour text screen.",
      "A bar of twelve pull-down menus offers up to nine items each.",
      "An item shows an information page, changes the colours and",
      "the design of the menu, runs a command of the built-in DOS",
      "style command interpreter, or starts a calendar, a large",
      "chiming clock or one of the demonstration screens: graphics",
      "effects, slide controls, bar meters, an oscilloscope, menus",
      "with highlights, an invoice form and a screen saver.", "",
      "This version runs on Linux. It shows its 80 by 25 colour",
      "text screen in a window, in a terminal, or headless for", "scripted runs and tests."}},
    {PageId::kAbout2,
     14,
     {"Velmora is also a ready-made menu for programs of your own.",
      "Thirty-nine items are empty slots, labelled Option and Case:",
      "35 in the four Slot menus and four in the last Opts menu.",
      "The first slot, Option 1 Case 51, is an example: it runs the",
      "date command. An empty slot shows the menu again at once.", "",
      "Each item has a selection code: ten times the number of its",
      "menu counted from 0, plus the item number. Item 3 of the",
      "third menu is code 23. The label of a slot names its code.", "",
      "Velmora changes nothing on the machine except its settings",
      "file Menu.dat, and what you do yourself through the command", "interpreter."}},
    {PageId::kAbout3,
     14,
     {"Menu.dat, in the current directory, holds the colours, the",
      "background character, the position of the menu bar and the",
      "time, date and screen blanking switches. Change them in the",
      "Menu menu: they take effect at once and are kept only after",
      "SAVE MENU OPTIONS. A missing or damaged Menu.dat is replaced", "by the default settings.",
      "", "Esc in the menu ends the program at once; the Quit menu and",
      "Return To Dos end it with a closing screen.", "", "", "", ""}},
    {PageId::kKeyboardCommands,
     11,
     {"V.L.M.R. is very 'User Friendly'. The Selections across the",
      "top display can be selected using the left/right cursor",
      "keys, or by pressing the key of the first letter of the",
      "desired selection. If theres more than one selection with",
      "the same starting letter, pressing the same letter again",
      "will move to the next selection.", "The Sub selections can be selected by using the up/down",
      "cursor keys and pressing the ENTER key, or by pressing the",
      "number key for the desired selection. If the number key is",
      "used, no ENTER key is necessary. This method allows almost",
      "any selection to be made with only a couple of key strokes."}},
    {PageId::kHeritage,
     12,
     {"Velmora is a menu in the manner of the personal computers",
      "of the DOS years: an 80 x 25 colour text screen, a pull-down",
      "menu with a live clock in its bar, a few settings kept in a",
      "file, and demonstrations of what such a machine can do with",
      "its screen, its keyboard and its loudspeaker.", "",
      "Screen, keys, sound, clock and random numbers are a model of",
      "that machine, and the DOS commands go to a small command",
      "interpreter built into the program. The aim: a quick",
      "keyboard menu that needs no mouse and that anyone can",
      "extend with programs of their own, on Linux in a window or", "a terminal."}},
    {PageId::kOrdering1,
     14,
     {"                  G E T T I N G   A   C O P Y",
      "------------------------------------------------------------- ",
      "Velmora comes as source code. Building it needs a C++20",
      "compiler, CMake and a few Debian packages: scripts/setup.sh",
      "installs them and scripts/build.sh builds the program as", "build/bin/corvane.", "",
      "One program offers three displays, chosen with the",
      "environment variable CORVANE_DISPLAY: window (SDL2),",
      "terminal (ncursesw) and headless (scripted runs).", "",
      "Start it in the directory where its settings file Menu.dat",
      "is to be kept. The first start writes the default settings", "there."}},
    {PageId::kOrdering2,
     13,
     {"To pass Velmora on, copy the whole source tree and build it",
      "on the other machine with the same two scripts.", "",
      "Copy Menu.dat along with it to keep your colours and the", "position of the menu."}},
    {PageId::kMenuOptions,
     14,
     {"    U  P  P  E  R     M  E  N  U      O  P  T  I  O  N  S     ",
      "------------------------------------------------------------- ",
      "INFO: Descriptive options about the program explained.        ",
      "MENU: Programable Menu Functions (Color, Back\\Foreground).    ",
      "DOS : Dos options to reset or observe, Dos Specs As Well.     ",
      "OPTS: Complete Programs or Graphics Code Display examples.    ",
      "FILE: Section Displays Selected File Lists Requested.         ",
      "Slot: Nine Additional Slots for your additional Programs.     ",
      "Slot: Nine Additional Slots for your additional Programs.     ",
      "Slot: Nine Additional Slots for your additional Programs.     ",
      "OPTS: Directory Lists and Additonal Programs and Menus.       ",
      "Slot: Nine Additional Slots for your additional Programs.     ",
      "Opts: Test Section and Additional Control or Menu Demo's      ",
      "QUIT: Leave The Menu And Return To The Operating System.      "}},
    {PageId::kSupport, 1, {"Help: read the Info pages and the README file of the package."}},
    {PageId::kVersionHistory,
     12,
     {"  V   E   R   S   I   O   N        H   I   S   T   O   R   Y  ",
      "------------------------------------------------------------- ",
      "VERSION 1: Pull Down Menu, Digital Clock, Calender, ASCII     ",
      "Chart, Keyboard Scan Code I.D.,                               ",
      "VERSION 2: Added Slide Menu, Highlight Menu, VGA 256 Color    ",
      "Menu, Scope Demo, Scrolling Bar.                              ",
      "VERSION 3: Added 40 function graphics Demo, and additional    ",
      "graphic menu's. added barslide demo, and complex bar slide.   ",
      "VERSION 4: Added the Highlight Quad Box Menu, and fade lumen  ",
      "Demo.                                                         "}},
    {PageId::kSourceCodeNote,
     11,
     {"Velmora is built from its source files with CMake and a",
      "C++20 compiler. On Debian, scripts/setup.sh installs the",
      "packages the build needs, and scripts/build.sh configures",
      "and builds everything into build/; build/bin/corvane is the",
      "program. scripts/test.sh builds it and runs all its tests.", "",
      "The libraries it uses: SDL2 for the window, its keys and",
      "sound; ncursesw for the terminal; libpng for screenshots;",
      "FreeType for the PC fonts of the package fonts-pc.",
      "GoogleTest and Google Benchmark build the tests and the",
      "benchmarks. The sources are in corvane/ and scripts/."}},
    {PageId::kPackageFiles,
     14,
     {"           F I L E S   O F   T H E   P A C K A G E",
      "------------------------------------------------------------- ",
      "corvane/app/             start of the program, display choice",
      "corvane/shell/           menu, pages, settings, Dos functions",
      "corvane/platform/        screen, keys, sound, clock, random",
      "scripts/test.sh          builds and runs every test",
      "corvane/tests/           scripted runs of the program",
      "README.md                how to build, run and use it",
      "scripts/setup.sh         installs the packages for the build",
      "scripts/build.sh         builds everything into build/",
      "build/bin/corvane        the program",
      "Menu.dat                 the settings, in the current folder",
      "------------------------------------------------------------- "}},
    {PageId::kPromptBackGround,
     3,
     {"Current Back Ground Color Number is",
      "Enter a NEW Color between 0 and 15, or ENTER for No Change."}},
    {PageId::kPromptForeGround,
     3,
     {"Current Fore Ground Color Number is",
      "Enter a NEW Color between 0 and 15, or ENTER for No Change."}},
    {PageId::kPromptHighLite,
     3,
     {"Current High Light  Color Number is",
      "Enter a NEW Color between 0 and 31, or ENTER for No Change."}},
    {PageId::kPromptTopPosition,
     3,
     {"Current Top Position of the Menu is",
      "Enter a NEW Number between 0 and 9, or ENTER for No Change."}},
    {PageId::kPromptCharacter,
     4,
     {"Current Back Ground Character is", "Enter a NEW Character Number, or ENTER for No Change.",
      "May I suggest: 176-182, 219-255,"}},
    {PageId::kPromptTime, 1, {"        Press a Key To turn The TIME Display"}},
    {PageId::kPromptDate, 1, {"        Press a Key To turn The DATE Display"}},
    {PageId::kPromptBlank,
     5,
     {"   Press a Key To turn Automatic Screen Blanking ",
      " When Screen Blanking is on, the display will turn off if",
      " no key is pressed within 3 minutes. To see this work, turn",
      " Screen Blanking ON, presss a key to return to the menu..",
      " Then set back a relax for 3 minutes."}},
};

// The flattened pages and the index into them. Positions are kept as indexes, not pointers,
// because the vector moves its strings when it grows during building.
struct Store {
    std::vector<std::string> lines;
    // Indexed by PageId; holds the position of the page's height line. An id that no page fills
    // would stay 0 and so lead to whichever page is stored first.
    size_t firstLine[kPageCount] = {};
};

// Writes each page as height, text lines and "stop". kAbout1 has 14 lines, so its height is at
// index 0, its text at 1 to 14 and its end mark at 15; kAbout2 then starts at index 16.
Store BuildStore() {
    Store store;
    for (const PageText& page : kPages) {
        // Must come before the first push_back of the page, while the size of the list is still
        // the index its height line will get.
        store.firstLine[static_cast<int>(page.id)] = store.lines.size();
        // The height is stored as text because the list holds only strings; FindPage turns it back
        // into a number.
        store.lines.push_back(std::to_string(page.height));
        for (const char* line : page.lines) store.lines.push_back(line);
        // The end mark is an ordinary line, so no page may contain a text line that is exactly
        // "stop": FindPage would end the page there.
        store.lines.push_back("stop");
    }
    return store;
}

// The static is built on the first call and shared by all later ones; the language guarantees a
// single construction even when several threads arrive at once. Callers get a const reference, so
// the strings stay where they are and the views handed out by FindPage stay valid until the
// program ends.
const Store& TheStore() {
    static const Store store = BuildStore();
    return store;
}

}  // namespace

// The list includes the height lines and end marks, not just the text to show.
const std::vector<std::string>& PageStoreLines() {
    return TheStore().lines;
}

// Builds a new Page on each call, but its lines are string_views into the store, so no text is
// copied and the Page may be kept or moved freely. For kSupport it reads the height 1, then one
// line, and ends at "stop".
Page FindPage(PageId id) {
    const Store& store = TheStore();
    size_t index = store.firstLine[static_cast<int>(id)];
    Page page;
    // atoi reports no errors, which is enough here: the line was written by std::to_string from an
    // int.
    page.height = std::atoi(store.lines[index].c_str());
    // The first ++index steps over the height line. The size check comes before the comparison, so
    // the loop cannot read past the end of the list even if the last end mark were absent.
    for (++index; index < store.lines.size() && store.lines[index] != "stop"; ++index) {
        page.lines.push_back(store.lines[index]);
    }
    return page;
}

}  // namespace corvane::shell
