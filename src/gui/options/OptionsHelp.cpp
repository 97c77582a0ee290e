/*
 * Holds the help texts of the general and view options dialogs in two tables keyed by short
 * strings, and looks a text up by key. Each table is built once, by a function-local static in
 * generalOptionsHelp or viewOptionsHelp, from generalTexts or viewTexts. After that, a lookup only
 * reads it. Each entry is a HelpText made of a title, a list of lines and a second list that most
 * entries leave empty. The help panel's own text comes from panelHelp and sits under "helpframe"
 * in both tables.
 */
#include "gui/options/OptionsHelp.h"

#include <QHash>

namespace corvane {

namespace {

// One double-quote character. Joined around a word, it puts that word in quotes without escapes,
// so Quote + "ping" + Quote reads "ping" with its quotes.
const QString Quote = QStringLiteral("\"");

// Help for the help panel itself. generalTexts and viewTexts each call it and store it under
// "helpframe", so both tables hold the same text.
HelpText panelHelp()
{
    // Four lines and an empty second list; the lines tell keyboard and magnifier users how to
    // reach help and say a click here leaves the screen.
    return {QStringLiteral("Help and Minimize"),
            {QStringLiteral("Shows help for the item the mouse is over."),
             QStringLiteral(
                 "KEYBOARD USERS - Park the mouse off this dialog to see help for the item currently tabbed to."),
             QStringLiteral("MAGNIFIER USERS - Hold down the Ctrl key to freeze help while you move the mouse here."),
             QStringLiteral("You can also click here to exit the options screen.")},
            {}};
}

// Builds the general dialog's table, and generalOptionsHelp calls it once. QHash::insert replaces
// a value already under its key, so the twenty keys here are all distinct and none overwrites
// another.
QHash<QString, HelpText> generalTexts()
{
    QHash<QString, HelpText> texts;
    // Start with the session. The first line is three literals joined, and the second says where
    // the choice is not enabled; the model offers it only for the hard-disk edition.
    texts.insert(QStringLiteral("startmenu"),
                 {QStringLiteral("Start when Windows starts"),
                  {QStringLiteral("Choose ") + QStringLiteral("Yes.")
                       + QStringLiteral(" to have Corvane start automatically whenever your PC starts."),
                   QStringLiteral("This option is not enabled in the portable and U3 versions.")},
                  {}});
    // Reminder choice. The first line gives the clipboard's size, 25 clips, and what happens to
    // its first clip when a new one arrives while it is full.
    texts.insert(
        QStringLiteral("frame8"),
        {QStringLiteral("Reminder"),
         {QStringLiteral("Once the clipboard is full (25 clips), The next clip will cause all clipboard clips to "
                         "scroll with the new clip being added at the end and the first clip being discarded."),
          QStringLiteral("Choose whether or not you want to be reminded when the clipboard is full.")},
         {}});
    // One line for each answer of the start minimized choice.
    texts.insert(QStringLiteral("startminimizedoption"),
                 {QStringLiteral("Start Minimized"),
                  {QStringLiteral("Choose no to start on screen."),
                   QStringLiteral("Choose yes to start in the task bar or system tray.")},
                  {}});
    // Showing in the task bar. The second line names the ways to activate left when the answer is
    // No: the tray icon or a hot key, but not Alt+Tab.
    texts.insert(
        QStringLiteral("taskbar"),
        {QStringLiteral("Show in Task Bar when minimized"),
         {QStringLiteral("If you select No here, you can save space in your task bar. "),
          QStringLiteral("You can still activate from the small icon in the system tray or you can choose a hot "
                         "key to activate. You will not, however be able to activate by Alt+Tab.")},
         {}});
    // Close button just minimizes. Both lines are joined literals; the controller's
    // closeButtonChanged hook turns close-to-tray on only for a stored -1.
    texts.insert(
        QStringLiteral("closetotray"),
        {QStringLiteral("Close Button Just Minimizes"),
         {QStringLiteral("With this option selected, closing the window with the close button does not close ")
              + QStringLiteral("the program."),
          QStringLiteral("To close the program, use ") + QStringLiteral("Exit") + QStringLiteral(" on either the ")
              + QStringLiteral("view menu or the system tray right click menu.")},
         {}});
    // Paste mode. The three lines explain the default and the Ctrl key. The second list pairs each
    // mode with what a click and a Ctrl+click do, matching PasteMode's 0 Direct and 1 Indirect.
    texts.insert(
        QStringLiteral("pasteoptionframe"),
        {QStringLiteral("Paste Mode Option"),
         {QStringLiteral(
              "You can paste either directly (The clip is pasted directly to the application you were last "
              "working on) or indirectly (The clip is simply put back in the Windows clipboard ready for you "
              "to use)."),
          QStringLiteral("The option you choose as default is the option you will get when you click on a clip or type "
                         "the paste key for the clip. "),
          QStringLiteral("You can use the non default option by holding down the Ctrl key when you click on a clip or "
                         "type the paste key.")},
         {QStringLiteral("EXAMPLE:-"),
          QStringLiteral("DIRECT, Click pastes - Ctrl+Click just loads clipboard."),
          QStringLiteral("INDIRECT, Click just loads clipboard - Ctrl+Click pastes.")}});
    // Paste method: Primary simulates Ctrl+V and Secondary Shift+Ins, PasteMethod's 0 and 1. The
    // last line covers a program that takes neither.
    texts.insert(
        QStringLiteral("frame4"),
        {QStringLiteral("Paste Method Option"),
         {QStringLiteral("With Primary selected, the clipboard instructs your applications to paste its clips by "
                         "simulating the keys Ctrl+V."),
          QStringLiteral("The vast majority of programs work with this setting."),
          QStringLiteral("If you use a program that does not paste with the keys Ctrl+V, you can select the secondary "
                         "mode. The program will then simulate Shift+Ins to paste its clips."),
          QStringLiteral("In the unlikely event that you have a program which does not recognize either, you can still "
                         "use the multi clipboard by pasting then choosing Edit/Paste from the programs menu.")},
         {}});
    // File clips. Four lines explain that only file names and the cut or copy note reach the
    // clipboard. The second list gives three numbered cases and ends with what No does.
    texts.insert(
        QStringLiteral("filepaste"),
        {QStringLiteral("Paste File Clips"),
         {QStringLiteral("When you cut or copy files in Windows, the files do not go to the clipboard like text or "
                         "graphics. "),
          QStringLiteral(
              "All that goes to the clipboard is the file names and a note of whether you used cut or copy."),
          QStringLiteral("When you then paste, Windows will copy the files to the new folder if you used copy or move "
                         "the files to the new folder if you used cut."),
          QStringLiteral("The option to paste file clips from a multi-clipboard can be useful, but it can also cause "
                         "some confusion. For instance....")},
         {QStringLiteral("1. If you cut files, the clip on the multi-cliboard will only paste once."),
          QStringLiteral("2. If you copy a file to the multi clipboard, edit the file then paste from the multi "
                         "clipboard, the contents of the pasted file are the edited version not the version you first "
                         "copied."),
          QStringLiteral("3. Windows treats your desktop as a folder. If you accidentally click on a file clip without "
                         "explorer being open, the files in the clip will all appear on your desktop."),
          QStringLiteral("Select 'No' to copy and paste file names only.")}});
    // Large graphic format, GraphicFormat's 0 JPEG and 1 Bitmap; the last line recommends JPEG
    // unless exact pixels are needed.
    texts.insert(QStringLiteral("graphicformat"),
                 {QStringLiteral("Large Graphic Clip Format"),
                  {QStringLiteral("You can save large graphic clips in either JPEG or Bitmap format.  "),
                   QStringLiteral("JPEG format uses less disk space but can lose very fine detail."),
                   QStringLiteral(
                       "The excess disk space used by Bitmap format is very large. The fine detail lost by JPEG format "
                       "is very small."),
                   QStringLiteral("If you do not require pixel for pixel accuracy, you should choose JPEG.")},
                  {}});
    // Bulk paste delay. The half second the text calls the initial setting is 500 ms, inside the
    // model's range of BulkMinimum 200 to BulkMaximum 1000 ms.
    texts.insert(
        QStringLiteral("bulk"),
        {QStringLiteral("Bulk Paste Delay"),
         {QStringLiteral("When you bulk paste, a time delay is inserted between each clip to allow the receiving "
                         "application time to paste in. "),
          QStringLiteral("The initial setting of half a second is good for the vast majority of applications and "
                         "clips."),
          QStringLiteral(
              "If you find that a clip is sometimes missed from a bulk paste, the time delay is too short and "
              "you can lengthen it."),
          QStringLiteral("If your bulk pastes are always complete and the half second seems a long delay, you can "
                         "shorten it.")},
         {}});
    // Screen edge activation. Appearing at once or after one second matches EdgeDelay's list index
    // 0 or 1, and the last line notes the corner zone where no button appears.
    texts.insert(
        QStringLiteral("topoption"),
        {QStringLiteral("Activation by Screen Edge Button"),
         {QStringLiteral("For fast activation, check one or more screen edges and an activation button will appear "
                         "right under the mouse whenever you touch the selected screen edge(s)."),
          QStringLiteral("You can have the button appear immediately you touch the screen edge or after you hold the "
                         "mouse against the screen edge for one second."),
          QStringLiteral("The activation button does not appear when the mouse is within 1 inch of the screen "
                         "corners.")},
         {}});
    // Hot key activation; the second list holds a heading and a single warning line.
    texts.insert(
        QStringLiteral("functionframe"),
        {QStringLiteral("Activation by hot key"),
         {QStringLiteral("You can activate your clipboard by hot key. "),
          QStringLiteral("Please choose a key combination you don't normally use in the programs you work with."),
          QStringLiteral(
              "To paste clips using the keyboard only, first choose a hot key, then select a keyboard pasting "
              "method in Options (This View) on the Tools menu. ")},
         {QStringLiteral("WARNING"),
          QStringLiteral("Some anti spy ware programs can mistake the process of detecting a hot key for key "
                         "logging.")}});
    // Skip the deletion confirmation. The title is joined with Quote so that Are you sure appears
    // in double quotes.
    texts.insert(
        QStringLiteral("nodelconfirm"),
        {QStringLiteral("Skip ") + Quote + QStringLiteral("Are you sure") + Quote
             + QStringLiteral(" dialog when permanently deleting clips"),
         {QStringLiteral("Check this option if you wish to permanently delete clips without being asked to confirm."),
          QStringLiteral("Clips are permanently deleted when you delete them from either the Deleted Clips group or "
                         "from the Windows Clipboard History group."),
          QStringLiteral("Clips deleted from the clipboard or groups are moved to the Deleted Clips group.")},
         {}});
    // Capture sound. Quote wraps both ping and ping.wav, and the second line tells how to replace
    // the sound file.
    texts.insert(QStringLiteral("sound"),
                 {QStringLiteral("Sound when new clips are captured"),
                  {QStringLiteral("Adds a ") + Quote + QStringLiteral("ping") + Quote
                       + QStringLiteral(" when new clips are captured."),
                   QStringLiteral("For a custom sound, rename the WAV file you want to use to ") + Quote
                       + QStringLiteral("ping.wav") + Quote
                       + QStringLiteral(" and replace the file of that name in the program folder with it.")},
                  {}});
    // Image pasting. The second list numbers the five choices 1 to 5, while PicturePaste stores 0
    // to 4. For example, a stored 1 is shown as 2, format one with size reduction.
    texts.insert(
        QStringLiteral("picopt"),
        {QStringLiteral("Image pasting options"),
         {QStringLiteral("There are two formats for graphic clips. Some applications accept both formats, some only "
                         "one. "),
          QStringLiteral(
              "For example, Mozilla Mail accepts only format one, Microsoft Mail accepts only format two and "
              "MS Word accepts both formats but treats them differently. Experiment to find which is best for "
              "you."),
          QStringLiteral("Digital photographs can be very large. Choose a reduction option to paste them your chosen "
                         "width into outgoing emails. ")},
         {QStringLiteral("1. Format one"),
          QStringLiteral("2. Format one with size reduction"),
          QStringLiteral("3. Format two"),
          QStringLiteral("4. Format two with size reduction"),
          QStringLiteral("5. Both formats with reduction to format two only"),
          QStringLiteral("When you paste images from the clipboard, you can choose the format to use for each "
                         "individual paste. The choice you make here is the one which will be used when you bulk paste "
                         "or paste with pasting letters.")}});
    // Reduction width. The stated minimum, 1 inch or 2 centimetres, matches minimumWidth, which
    // gives 2.0 for units 1 (Cms.) and 1.0 otherwise. The second note says smaller images are not
    // enlarged.
    texts.insert(
        QStringLiteral("red"),
        {QStringLiteral("Width for image reductions"),
         {QStringLiteral("This is the width you want large images to be reduced to if you choose one of the image "
                         "reduction options."),
          QStringLiteral("NOTES:"),
          QStringLiteral("1. There is a minimum width of 1 inch or 2 centimeters."),
          QStringLiteral(
              "2. Resizing only occurs when an image is wider than the selected maximum. Small images are not "
              "enlarged.")},
         {}});
    // Graphic clips from copied files: one graphic file copied gives a file clip and then a
    // graphic clip.
    texts.insert(
        QStringLiteral("gcopy"),
        {QStringLiteral("Create graphic clips during file copy."),
         {QStringLiteral("If this option is checked and you copy a single graphic file, two clips are created. "
                         "The first is the file clip and the second is the graphic from the file."),
          QStringLiteral("NOTE:"),
          QStringLiteral("This option can slow filecopying on a network.")},
         {}});
    // Automatic strip. Both main lines are joined literals, and the second list holds one line
    // about how long the choice lasts.
    texts.insert(
        QStringLiteral("autostrip"),
        {QStringLiteral("Strip all data from Windows clipboard except plain text"),
         {QStringLiteral("This option has the same effect as using the Txt buttons except that it happens ")
              + QStringLiteral("automatically to all Windows clips whether or not you use the multi clipboard to paste "
                               "them."),
          QStringLiteral("This can be very useful if you have a lot of copying to do from Web pages or ")
              + QStringLiteral("from an HTML editor and do not want the formatting. However, should you ")
              + QStringLiteral("not cancel it after use and forget you have it selected, it can be confusing that many "
                               "clips do not paste as expected.")},
         {QStringLiteral("For this reason, this option is not remembered between sessions. It reverts to off whenever "
                         "the program is restarted.")}});
    // Text clean up options, a single line; CleanUpOptions is the button that opens them.
    texts.insert(QStringLiteral("cleanup"),
                 {QStringLiteral("Add text clean up options"),
                  {QStringLiteral("Choose from a range of text cleaning options to apply to the plain text after other "
                                  "formatting has been stripped.")},
                  {}});
    // The same panel text as the view table's "helpframe".
    texts.insert(QStringLiteral("helpframe"), panelHelp());
    return texts;
}

// Builds the view dialog's table: nineteen distinct keys, each with an empty second list.
// viewOptionsHelp calls it once.
QHash<QString, HelpText> viewTexts()
{
    QHash<QString, HelpText> texts;
    // Show cell numbers. The 3 digit number is typed to move the highlight, and the second line
    // recommends arrow keys with it for voice control.
    texts.insert(
        QStringLiteral("slotnos"),
        {QStringLiteral("Show Cell Numbers"),
         {QStringLiteral("When this option is selected, the cells in the main window are numbered and you can "
                         "move the highlight bar to any cell by typing its 3 digit cell number."),
          QStringLiteral("Using arrow keys and enter along with show cell numbers is the optimum configuration "
                         "if you use voice control software.")},
         {}});
    // DOS buttons: three lines, the last needing the program to run in a window.
    texts.insert(QStringLiteral("dos"),
                 {QStringLiteral("DOS Buttons"),
                  {QStringLiteral("When checked, a DOS button appears over all text clips."),
                   QStringLiteral("You can paste text into a DOS program by clicking the DOS button."),
                   QStringLiteral("The DOS program must be running in a window, not full screen.")},
                  {}});
    // Upper and lower case buttons; the last line says the stored clip keeps its case.
    texts.insert(QStringLiteral("uclc"),
                 {QStringLiteral("Upper Case / Lower Case Buttons"),
                  {QStringLiteral("When checked, a Uc and an Lc button appears over all text clips."),
                   QStringLiteral("When you click a Uc button the clip is converted to upper case during the paste and "
                                  "when you click an Lc button, the clip is converted to lower case during the paste."),
                   QStringLiteral("In either case, the case of the original clip is not altered.")},
                  {}});
    // Txt buttons. The last two lines refer to the Txt Button Options button and to Paste Plain
    // Text, which uses the same choices.
    texts.insert(
        QStringLiteral("txt"),
        {QStringLiteral("Unformatted Text Buttons"),
         {QStringLiteral("When checked, a Txt button appears over all text clips."),
          QStringLiteral("When you click a Txt button, only the plain text is pasted. All size, color and font "
                         "information is discarded."),
          QStringLiteral(
              "You can also add text clean up functions (Wordwrap, remove HTML Etc.) to the Txt button. Click "
              "the Txt Button Options button to set up."),
          QStringLiteral("The options you choose for the Txt button are also applied when you use the Paste Plain Text "
                         "item from the right click menu.")},
         {}});
    // Run and Open buttons. The example location is a full path, and the last line says copying a
    // file already makes a clip holding its location.
    texts.insert(
        QStringLiteral("run"),
        {QStringLiteral("Run / Open Buttons"),
         {QStringLiteral("When checked, a Run or Open button appears over any clip which which is a file location on "
                         "your computer."),
          QStringLiteral(
              "A Run button appears over program files and an Open button over data files. You can use clips "
              "as shortcuts to files"),
          QStringLiteral("You must have the full file location e.g. /usr/bin/xterm"),
          QStringLiteral(
              "However, you don't need to type the full location, whenever you copy a file, a clip is created "
              "with the location in it.")},
         {}});
    // Dial, Email and Net buttons share one rule: the number, address or URL must sit on a single
    // line within a clip's first ten lines.
    texts.insert(
        QStringLiteral("dial"),
        {QStringLiteral("Dial Buttons"),
         {QStringLiteral("When checked, a Dial button appears over any clip which has a phone number on a "
                         "single line within the first ten lines of the clip."),
          QStringLiteral("When you click a Dial button, the Windows phone dialer starts and dials the number.")},
         {}});
    texts.insert(QStringLiteral("email"),
                 {QStringLiteral("Email Buttons"),
                  {QStringLiteral("When checked, an Email button appears over any clip which has an email address on a "
                                  "single line within the first ten lines of the clip."),
                   QStringLiteral("When you click an Email button, your email program opens in compose mode with the "
                                  "email address on the address line.")},
                  {}});
    texts.insert(QStringLiteral("net"),
                 {QStringLiteral("Internet Bookmark Buttons"),
                  {QStringLiteral("When checked, a Net button appears over any clip which has an Internet URL on a "
                                  "single line within the first ten lines of the clip."),
                   QStringLiteral("When you click a Net button, your browser opens and the page is displayed.")},
                  {}});
    // Form filling buttons; the second line lists the three steps of one click: clear, paste, tab.
    texts.insert(
        QStringLiteral("ff"),
        {QStringLiteral("Form Filling Buttons"),
         {QStringLiteral("When checked, a form filling button appears over all text clips."),
          QStringLiteral("When you click a form filling button, three things happen. Any text already in the target "
                         "field is cleared, the clip is pasted in and the cursor is tabbed automatically to the next "
                         "field."),
          QStringLiteral("If you use form filling buttons from a small on top view, you can fill forms with just a "
                         "single click per field.")},
         {}});
    // Mouse only, a single line. The keys keyboard0 to keyboard3 hold four entries, the last two
    // with one shared text.
    texts.insert(
        QStringLiteral("keyboard0"),
        {QStringLiteral("Keyboard Pasting Method"), {QStringLiteral("Clips are pasted by mouse click only. ")}, {}});
    // Arrow keys and enter; P, M and H each sit in their own literal, joined to the rest of their
    // line.
    texts.insert(
        QStringLiteral("keyboard1"),
        {QStringLiteral("Keyboard Pasting Method"),
         {QStringLiteral(
              "With arrow keys and enter, a single cell is highlighted. You move the highlight with the arrow "
              "keys and you can see the clip preview just as if you were using the mouse. "),
          QStringLiteral("P") + QStringLiteral(" or Enter pastes the clip. "),
          QStringLiteral("M") + QStringLiteral(" drops down the left click menu."),
          QStringLiteral("H") + QStringLiteral(" hides the special function buttons."),
          QStringLiteral("Special function buttons are actioned by typing the first letter of the button caption."),
          QStringLiteral("Add the ") + QStringLiteral("Show Cell Numbers")
              + QStringLiteral(" option and you can move the highlight to any clip by typing its cell number.")},
         {}});
    // One text for both paste letters keys. QHash stores a copy under each key, so the two entries
    // are equal but separate.
    const HelpText letters {
        QStringLiteral("Keyboard Pasting Method"),
        {QStringLiteral("With paste letters, a mask of characters is displayed and you paste a clip "
                        "by typing the character next to it. "),
         QStringLiteral("Using paste letters will normally allow you to paste a clip with the minimum "
                        "number of keystrokes.")},
        {}};
    texts.insert(QStringLiteral("keyboard2"), letters);
    texts.insert(QStringLiteral("keyboard3"), letters);
    // Preview window. The first line speaks of five choices, and the last two lines compare the
    // two screen corners options.
    texts.insert(
        QStringLiteral("viewer"),
        {QStringLiteral("Clip Preview Window"),
         {QStringLiteral("You have these five choices for the clip preview window."),
          QStringLiteral("If you choose the manual positioning option, you need to hold down the Ctrl key in order to "
                         "get the mouse over the preview window to move it."),
          QStringLiteral("With the first Screen Corners option, the viewer changes corners when the mouse pointer "
                         "crosses the centre of the screen "),
          QStringLiteral(
              "With the second option, the viewer remains in the right corner unless the mouse pointer moves "
              "over it.")},
         {}});
    // Keep On Top; the options controller's runDialog applies the view's choice to the main window
    // after each dialog.
    texts.insert(QStringLiteral("ontop"),
                 {QStringLiteral("Keep On Top"),
                  {QStringLiteral("If you select Yes here, the view will remain on top of other program windows."),
                   QStringLiteral("This allows you to paste multiple times without the clipboard going behind your "
                                  "working program. Use this setting with small views for form filling.")},
                  {}});
    // Clipboard order, one line; the controller renumbers the area from latestFirst.
    texts.insert(QStringLiteral("order"),
                 {QStringLiteral("Clipboard Order Latest First"),
                  {QStringLiteral("Choose whether you would like the latest clip displayed first or last.")},
                  {}});
    // Clipboard area shape: 5 rows by 5 columns or one column of 25, the same 25 cells either way.
    texts.insert(
        QStringLiteral("clipsvertical"),
        {QStringLiteral("Show Clipboard Vertically"),
         {QStringLiteral("The clipboard area can be displayed either as a matrix of 5 rows by 5 columns or as a "
                         "single column of 25."),
          QStringLiteral("It is worth deciding which of these you prefer fairly early as changing this option "
                         "will alter the positions of other saved clips.")},
         {}});
    // Minimize after pasting; the second line is three literals joined around Yes.
    texts.insert(
        QStringLiteral("autominimize"),
        {QStringLiteral("Minimize After Pasting"),
         {QStringLiteral("Whenever you paste a clip, your working program is automatically made the foreground "
                         "window (The clipboard goes behind it)"),
          QStringLiteral("If you prefer to have the clipboard minimize after pasting, select ") + QStringLiteral("Yes")
              + QStringLiteral(" here.")},
         {}});
    // The same panel text as the general table's "helpframe".
    texts.insert(QStringLiteral("helpframe"), panelHelp());
    return texts;
}

} // namespace

HelpText generalOptionsHelp(const QString& key)
{
    // Built on the first call by a function-local static, which C++ initializes once even with
    // several threads; later calls only read it. QHash::value gives a default-constructed HelpText
    // for a key the table lacks.
    static const QHash<QString, HelpText> texts = generalTexts();
    return texts.value(key);
}

HelpText viewOptionsHelp(const QString& key)
{
    // Same lookup as generalOptionsHelp, over the view table, with its own static.
    static const QHash<QString, HelpText> texts = viewTexts();
    return texts.value(key);
}

} // namespace corvane
