// corvane on a web page: the Velmora menu shell on the page's front end.
#include "corvane/app/corvane_main.h"
#include "corvane/platform/web/web_front_end.h"
#include "corvane/shell/corvane_shell.h"

int main() {
    corvane::platform::web::WebFrontEnd frontEnd;
    return corvane::app::RunOnFrontEnd(frontEnd, corvane::shell::RunCorvane);
}
