// The program's string table: {id, text}, texts in ASCII, the same in every code page. Message boxes, combo
// boxes and tooltips load their texts from here by id (at most 255 bytes each).
#include "foundation/util/StringTable.h"

#include <vector>

namespace quillora {

std::span<const StringTableRow> stringTableRows() {
  static const std::vector<StringTableRow> rows = {
      // Saving an FLA document.
      {1, "Error"},
      {2, "Access denied because another caller has the file open and  locked."},

      // Mouse and end actions of the Actions page.
      {129, "Mouse Press Action"},
      {130, "Mouse Release Action"},
      {131, "Mouse Roll Over Action"},
      {132, "Mouse Roll Out Action"},
      {133, "None"},
      {134, "Get URL"},
      {135, "Load SWF"},
      {136, "Custom"},
      {137, "Pop-Up Window"},
      {138, "_blank"},
      {139, "_parent"},
      {140, "_self"},
      {141, "_top"},
      {142, "Unload SWF"},
      {143, "The output location does not exist. Please choose a valid location to output the files to."},
      {144, "clickTAG"},

      // Messages.
      {61403, "Error"},
      {61404, "An error occurred while trying to register the Help Book."},
      {61405,
       "Quillora requires QuickTime 4.0 or later. Please install the latest version of QuickTime and "
       "start Quillora again."},
      {61406, "Software Update"},
      {61407,
       "A more recent version of Quillora is available. Please visit the Sablewick web site to "
       "download it."},
      {61410, "An error occurred while trying to launch the preview."},
      {61411, "Warning"},
      {61412,
       "The preview needs Flash Player %d or later. Please download the latest Flash Player from the "
       "player maker's web site."},
      // The project files that cannot be opened are named: one chosen from the recent list
      // could have been moved since.
      {61413, "The project file %s cannot be found. It may have been moved, renamed or deleted."},
      {61414, "Unable to open the project file %s."},
      {61415, "Unable to read the project file %s. The project file may be invalid or corrupt."},
      {61416, "Unable to create the project file."},
      {61417, "Unable to write the project file."},

      // Toolbar tooltips.
      {61430, "New Project"},
      {61431, "Open Project"},
      {61432, "Save Project"},
      {61433, "Show Effects List"},
      {61434, "Show Effect Properties"},
      {61435, "Preview All Text"},
      {61436, "Preview Selected Text"},
      {61437, "Export SWF"},
      {61438, "Export FLA"},
      {61439, "Help"},

      {61440, "Please select a Text item from the list."},
      {61441, "Invalid Input"},
      {61442, "Please enter a valid Alpha value for the text (%d - %d)"},
      {61443, "Please enter a valid X Position for the text (%d - %d)"},
      {61444, "Please enter a valid Y Position for the text (%d - %d)"},
      {61445, "Please enter a valid Leading value for the text (%d - %d)"},
      {61446, "Please enter a valid Tracing value for the text (%d - %d)"},
      {61447, "Please enter a valid Start Time for the text (%.2f - %.2f)"},
      {61448, "Please enter a valid Duration for the text (%.2f - %.2f)"},
      // Letters typed into a text item that the movie's code page lacks (each by its code
      // and itself, UTF-8).
      {61690,
       "A movie cannot hold these letters of the text: %s. Please remove them or type others in their "
       "place."},
      // Letters typed into a text item that the code page holds but no font installed draws
      // (each by its code and itself, UTF-8).
      {61691,
       "No font on this computer draws these letters of the text: %s. Please install a font that has them, "
       "remove them or type others in their place."},
      {61453,
       "Quillora was unable to check for updates. Please make sure you are connected to the Internet."},
      {61454, "Software Updates..."},
      {61455,
       "A newer version of Quillora is available. Please visit the Sablewick web site to download "
       "it."},
      {61456, "No updates are available at this time."},
      {61457, "Please enter a valid filename for the SWF."},
      {61458, "Please enter a valid filename for the HTML."},
      {61459, "Please enter a valid filename for the Macintosh Projector."},
      {61460, "Please enter a valid filename for the Windows Projector."},
      {61461, "Please enter a valid filename for the QuickTime movie."},
      {61462, "Publish Error"},
      {61463, "An error occurred while trying to publish the SWF file."},
      {61464, "An error occurred while trying to publish the HTML file."},
      {61465, "An error occurred while trying to publish the Macintosh Projector file."},
      {61466, "An error occurred while trying to publish the Windows Projector file."},
      {61467, "An error occurred while trying to publish the QuickTime Movie file."},
      {61468, "Save changes"},
      {61469, "Save changes before closing?"},
      {61470, "Please enter a valid document width (%d - %d)"},
      {61471, "Please enter a valid document height (%d-%d)"},
      {61472, "Please enter a valid frame rate (%d-%d)"},

      // Page tooltips.
      {61473, "Add a new text item"},
      {61474, "Remove the selected text item"},
      {61475, "Preview the selected text item"},
      {61476, "Preview all text items"},
      {61477, "The text items of the project; click one to edit it"},
      {61478, "The text of the selected item"},
      {61479, "Click to choose the font, style, and size for the text"},
      {61480, "Space between the letters of the text"},
      {61481, "Space between the lines of the text"},
      {61482, "Horizontal position of the text"},
      {61483, "Vertical position of the text"},
      {61484, "Place the text by its alignment on the document"},
      {61485, "Align the text left"},
      {61486, "Centre the text horizontally"},
      {61487, "Align the text right"},
      {61488, "Align the text to the top"},
      {61489, "Align the text to the bottom"},
      {61490, "Centre the text vertically"},
      {61491, "Click to choose the color of the text"},
      {61492, "Time in seconds at which the text starts"},
      {61493, "Extra seconds the text stays on the stage"},
      {61494, "Opacity of the text, 0 (invisible) to 255 (solid)"},
      {61495, "Play the text's effect once"},
      {61496, "Play the text's effect a number of times"},
      {61497, "How many times the text's effect plays"},
      {61498, "Play the text's effect until the movie ends"},
      {61499, "Width of the movie in pixels"},
      {61500, "Height of the movie in pixels"},
      {61501, "Frames per second of the movie"},
      {61502, "Click to choose the background color of the movie"},
      {61503, "Start playing as soon as the movie is loaded"},
      {61504, "Wait a while before playing"},
      {61505, "Seconds to wait before playing"},
      {61506, "Stop on the first frame until told to play"},
      {61507, "Play the movie once"},
      {61508, "Play the movie a number of times"},
      {61509, "How many times the movie plays"},
      {61510, "Play the movie over and over"},
      {61515, "The address or movie the mouse action opens"},
      {61521, "The address or movie the end action opens"},

      {61522, "Please enter a valid Background Image Quality (%d-%d)"},
      {61523, "Please enter a valid Background Image Width (%d-%d)"},
      {61524, "Please enter a valid Background Image Height (%d-%d)"},
      {61526, "Please enter a new name for the effect."},
      {61527, "Please choose a different name for the effect. The name you have entered is already used."},
      {61528, "An error occurred while trying to save the new effect."},
      {61529, "No effect is selected."},
      {61530, "You have not selected any formats to publish."},
      {61531, "Publish"},
      {61532, "Publishing has completed."},
      {61533, "Unable to write the file %s."},

      // Publishing checks of our own.
      {61560, "Please enter a valid QuickTime movie width (%d - %d)"},
      {61561, "Please enter a valid QuickTime movie height (%d - %d)"},
      // Followed by what the run wrote instead (61586 or 61587, and 61595).
      {61562,
       "The QuickTime movie was not made: uncompressed video cannot be made here. Untick \"Export as "
       "uncompressed video\" on the QuickTime page of Publish Settings to make it with a Flash track."},
      // Failures the program adds: a help page no viewer would open, a projector's
      // missing player program.
      {61563, "Unable to open the help page %s. Please open it in a web browser."},
      {61564, "Unable to make the projector: the player file %s is missing from the folder %s."},
      // An effect panel's field left with text that is not a number.
      {61565, "Please enter a number for %s."},
      {61566, "Please enter a valid %s in seconds (0 or more)."},
      // Why a file could not be written, the line after the message that names the failure.
      {61570, "The disk is full."},
      {61571, "The disk quota is used up."},
      {61572, "The disk is read-only."},
      {61573, "Permission denied: you may not write to this folder or file."},
      {61574, "The file is larger than the system allows."},
      {61575, "A folder has the file's name."},
      {61576, "A part of the path is a file, not a folder."},
      {61577, "The folder does not exist."},
      {61578, "The file name or the path is too long."},
      {61579, "The disk reported an input/output error."},
      {61580, "A file of that name exists already."},
      {61581, "The file is in use."},
      {61582, "Too many files are open."},
      // Any other error, in the system's own words.
      {61583, "The system reported: %s."},
      // The update check without a server to ask.
      {61584,
       "Quillora was unable to check for updates: no update server is set. Please enter the server's "
       "address as the value update_server in the settings file %s."},
      // A publish run in which every existing file was kept.
      {61585, "Nothing was published: every existing file was kept."},
      // What a run wrote: nothing, or the output folder and the files' names, joined (also
      // after 61532 and 61701 of a run that made everything).
      {61586, "Nothing was published."},
      {61587, "Written in the folder %s: %s."},
      {61588, "the SWF file"},
      {61589, "the HTML file"},
      {61590, "the Macintosh Projector file"},
      {61591, "the Windows Projector file"},
      // Settings that could not be written at exit.
      {61592,
       "Unable to save the settings in the file %s. The preferences, recent projects and window places of "
       "this session were not kept."},
      // A movie refused because its ids or depths would run past what SWF numbers; the
      // count is of the leading text items that fit.
      {61593,
       "The movie needs more than 65,535 characters or depths, more than a SWF movie can hold. Only the "
       "first %d text items fit: remove or split text items and try again."},
      // A publish run that did not make every format: why a projector or the QuickTime movie
      // was not made when the SWF file it is made from failed (after 61465 to 61467), and the
      // files kept with Don't Replace (61588 to 61591 and 61702, joined), after 61586 or 61587.
      {61594, "It is made from the SWF file, which could not be written."},
      {61595, "The existing files you kept stay as they were: %s."},
      // The Preview window while its player starts.
      {61600, "Starting the player..."},
      // An address or target of the movie settings longer than the records that carry it
      // in a SWF movie: the export, preview and publish refuse the movie, the Actions page
      // refuses it when typed.
      {61601, "The address of the end action is longer than a SWF movie can hold (65,535 bytes)."},
      {61602, "The target of the end action is longer than a SWF movie can hold (65,535 bytes)."},
      {61603, "The address of the mouse press action is longer than a SWF movie can hold (65,535 bytes)."},
      {61604, "The target of the mouse press action is longer than a SWF movie can hold (65,535 bytes)."},
      {61605, "The address of the mouse release action is longer than a SWF movie can hold (65,535 bytes)."},
      {61606, "The target of the mouse release action is longer than a SWF movie can hold (65,535 bytes)."},
      {61607,
       "The address of the mouse roll over action is longer than a SWF movie can hold (65,535 bytes)."},
      {61608, "The target of the mouse roll over action is longer than a SWF movie can hold (65,535 bytes)."},
      {61609, "The address of the mouse roll out action is longer than a SWF movie can hold (65,535 bytes)."},
      {61610, "The target of the mouse roll out action is longer than a SWF movie can hold (65,535 bytes)."},
      // A text item whose letters need more depths than its sprite numbers.
      {61611, "Text item %d has more letters than a SWF movie can place in one sprite (65,535 depths)."},
      // A record whose length or count does not fit its field, by the kind of field.
      {61612, "An action of the movie is longer than a SWF movie can hold (65,535 bytes)."},
      {61613, "A script of the movie jumps further than a SWF movie can (32,767 bytes)."},
      {61614, "The mouse actions of the movie are longer than a SWF button can hold (65,535 bytes)."},
      {61615, "A record of the movie counts more than a SWF movie can hold in one field (%d)."},
      {61616, "A record of the movie is longer than a SWF movie can hold (4,294,967,295 bytes)."},
      {61617, "The movie has more frames than a SWF movie can count (65,535)."},
      // The plug-in library asked to build a project into a host's movie whose fonts, made
      // from what the library reported, do not hold every letter the project shows.
      {61618,
       "The fonts the host gave the plug-in library lack letters of the project: the host must add the "
       "project's glyphs (as the library reports them) before it builds the project."},
      // A text item whose letters, loops or effect times need more frames than its sprite
      // counts.
      {61660,
       "Text item %d needs more frames than a SWF sprite can hold (65,535): shorten its delays or effects."},
      // A script or path of an authoring document longer than the field that holds it: the
      // FLA export refuses the document.
      {61661,
       "The end action is longer than an FLA document can hold in a frame script (65,535 characters)."},
      {61662,
       "The mouse press action is longer than an FLA document can hold in a button script (65,535 "
       "characters)."},
      {61663,
       "The mouse release action is longer than an FLA document can hold in a button script (65,535 "
       "characters)."},
      {61664,
       "The mouse roll over action is longer than an FLA document can hold in a button script (65,535 "
       "characters)."},
      {61665,
       "The mouse roll out action is longer than an FLA document can hold in a button script (65,535 "
       "characters)."},
      {61666,
       "The mouse actions together are longer than an FLA document can hold in a button script (65,535 "
       "characters)."},
      {61667, "The path of the background picture is longer than an FLA document can hold (255 characters)."},
      // A text item whose letters, loops or effect times need a keyframe or a timeline of more
      // frames than an authoring document holds.
      {61668,
       "Text item %d needs more frames than an FLA document can hold in a keyframe or timeline (65,535): "
       "shorten its delays or effects."},
      // The Preview window, once a preview's movie has asked to open what it does not open;
      // the number is the most it opens.
      {61640,
       "Not every address the movie asked for was opened: a preview opens an address the movie asks for "
       "by itself once, and at most %d addresses in all."},
      // Why a file a user or a project names could not be read, the line after the
      // message that names the failure (61575 to 61582 say the rest).
      {61670, "The file does not exist."},
      {61671, "Permission denied: you may not read this file."},
      {61672, "The file is a named pipe, not a plain file."},
      {61673, "The file is a device, not a plain file."},
      {61674, "The file is a socket, not a plain file."},
      {61675, "The file is larger than %d MB, more than is read."},
      {61676, "The file held more than its size said: it is no plain file, or it was being written."},
      // Why a file could not be written, as 61575 says it of a folder.
      {61677, "A named pipe, a device or a socket has the file's name."},
      // Why a plug-in library is not loaded: the loader would map what is not there.
      {61678, "The file ends before the parts of the library its header lists: it is cut short or damaged."},
      // The Preview window, below the stage: a movie the previewed movie asked to load, a
      // player that stopped twice on one movie, and the web engine's process that ended.
      {61680,
       "A movie the movie asked to load (Load Movie) was not loaded: a preview plays the movie alone and "
       "loads nothing from a web or file address."},
      {61681, "The player stopped and cannot play this movie. The next preview starts a new player."},
      {61682, "The preview's web engine ended. The next preview plays in a new one."},
      // The Preview window, once a preview has not been drawn within the seconds given.
      {61683,
       "The preview has not been drawn within %d seconds: the web engine that plays it does not answer, or "
       "the computer is busy. The stage shows it once it is drawn."},
      // An opened project whose texts hold letters a movie's character set has not got
      // (Chinese, emoji): each was read as "?", and a save keeps only that. The count, then
      // each letter by its code and itself.
      {61700, "Letters of this project that a movie cannot hold were read as \"?\": %s in all (%s)."},
      // A publish run that wrote what it was asked to but kept existing files (61588 to
      // 61591 and 61702, joined): those are not what the run made.
      {61701, "Publishing has completed, except for the existing files you kept as they were: %s."},
      {61702, "the QuickTime Movie file"},
      // Why a file was not written: its name is a link another user put in a folder every
      // user may write (like /tmp), and the writers follow no such link.
      {61703,
       "%s is a link that %s put in a folder every user may write: it is not followed, so that nobody else "
       "chooses which file is replaced. Choose another name or folder."},
      // The replace question when the name is a link: the file that is replaced is the one
      // the link names (the link's name and folder, then the file's).
      {61704,
       "The item \"%s\" in %s is a link: the file it names, \"%s\" in %s, already exists. Replace that "
       "file?"},
      // After 61700 when the program opened the project: what saving it will do.
      {61705,
       "Saving over the project file stores \"?\" in their place for good; Save As keeps the file as it "
       "is."},
      // Saving the project over the file it was read from while letters of it were read as
      // "?" (61700): the file, the count of those the file would lose, then each by its code
      // and itself. 61777 may follow, then 61754; the answers are 61707 and 61708, and Cancel.
      {61706,
       "The project file %s holds letters a movie cannot hold, read as \"?\": %s in all (%s). Saving over "
       "it stores \"?\" in their place for good."},
      {61707, "Save &As..."},
      {61708, "&Replace"},
      // A Recent Projects entry whose file is gone: the entry leaves the list.
      {61710,
       "The project file %s cannot be found. It may have been moved, renamed or deleted, and it is taken "
       "off the Recent Projects list."},
      // Why a folder or file is not used (the settings, saved effects, the desktop's
      // registration, player files): it belongs to another user, or users other than its
      // owner may change it. The place, then its owner.
      {61720,
       "%s belongs to another user, %s: Quillora reads and keeps nothing of yours where someone else can "
       "change it."},
      {61721,
       "%s may be changed by users other than its owner, %s: Quillora reads and keeps nothing of yours "
       "where someone else can change it."},
      // Said once a run for each such place, followed by 61720 or 61721: the folder the
      // program would have used.
      {61722, "Quillora neither reads nor writes anything in the folder %s, and works on with its defaults."},
      // A projector whose player file lies where another user could have put or changed it
      // (after it, 61720 or 61721): the file and the folder.
      {61723, "Unable to make the projector: the player file %s is not taken from the folder %s."},
      // A published file's name from a project that would put it outside the output folder.
      {61730,
       "The file name \"%s\" is refused: a published file's name may not be empty, \".\" or \"..\", nor "
       "hold \"/\" or \"\\\", so that the file stays in the output folder. Please enter another name in "
       "Publish Settings."},
      // Publish without any output folder (143 is for a named folder that does not exist).
      {61731,
       "No output folder is chosen. Please choose a folder to output the files to in Publish Settings."},
      // The same when the defaults gave none because the home folder (named) is every user's.
      {61732,
       "No output folder is chosen: there is no desktop folder of your own, and the home folder %s is one "
       "every user may write, where others could replace what is published. Please choose a folder to "
       "output the files to in Publish Settings."},
      // The help page, when the desktop entry of the viewer the desktop names for it is not
      // run (after it, 61720 or 61721): the page, then the entry's file.
      {61740,
       "Unable to open the help page %s: the desktop entry %s that would show it is not run. Please open "
       "the page in a web browser."},
      // The same for an address a previewed movie asked to open: the address, then the entry.
      {61741, "The address %s is not opened: the desktop entry %s of the browser for it is not run."},
      // Saving the project over its file when it was changed on disk since the program read
      // or wrote it: after 61752, and before 61754. The answers are 61707 and 61708, and
      // Cancel.
      {61750, "Saving over it loses that change."},
      // In its place when letters of the project were read as "?" too: the count, then each
      // letter by its code and itself.
      {61751,
       "Letters a movie cannot hold were read from it as \"?\": %s in all (%s). Saving over it loses that "
       "change and stores \"?\" in their place for good."},
      // What became of the project's file on disk since the program read or wrote it: the
      // file. Before "Save changes before closing?" and the question above.
      {61752, "The project file %s has been changed on disk since Quillora opened or last saved it."},
      {61753, "The project file %s has been deleted or moved since Quillora opened or last saved it."},
      {61754,
       "Save As keeps the file as it is and saves the project under another name; Replace saves over it "
       "all the same."},
      // In place of 61752 when the file's path now leads to another file (a link put in its
      // place or in a folder's): the path, then the file it leads to. In the question, 61756
      // follows it in place of 61750.
      {61755,
       "The project file %s now leads to another file, %s, not to the one Quillora opened or last saved."},
      {61756, "Saving over it writes the project into that file, in place of what it holds."},
      // Said at start, followed by 61720 or 61721, where the toolkit's and the web engine's
      // folder is not the person's own: the run's folder they were given, then theirs.
      {61760,
       "The toolkit and the web engine keep their files for this run in %s, removed when Quillora ends, "
       "not in the folder %s."},
      // The same for the temporary folder (followed by 61720 or 61721): the private folder
      // used, then the temporary folder passed over.
      {61761,
       "Quillora keeps the files no user sees, the previews among them, in %s, not in the temporary folder "
       "%s."},
      // Why a temporary folder takes no private folder (after 61761, or after the message of
      // a preview that found no folder): the folder, then the system's words for the error.
      {61762, "%s cannot be used: %s."},
      // The same for a temporary folder named by a relative path.
      {61763, "%s is not a full path: each program would find it in the folder it was started from."},
      // A project file whose outer element names a code page for its letters that the
      // program does not hold (code_page): the file, then the value as the file holds it.
      {61770,
       "The project file %s is not opened: it names \"%s\" as the code page of its letters, which is "
       "none Quillora knows, so its letters cannot be read right. Nothing was changed."},
      // An opened project file that names no code page (earlier versions wrote none) and
      // holds letters above ASCII, read in the person's letters other than Western: the
      // file, then the letters' name (61791 to 61800). Then how to read them in others: in
      // the program 61772, in the plug-in's reference host 61773.
      {61771,
       "The project file %s does not say in which letters it was written: they were read as %s letters."},
      {61772,
       "To read them as another language's, choose its letters in Preferences > General > \"Letters "
       "of:\", then open the project again. Saving the project names the letters it holds."},
      {61773,
       "To read them as another language's, run quillora-host with that language's locale (LC_ALL or "
       "LANG)."},
      // At start, when the settings' choice of letters names none the program knows: the
      // settings file, the value as it holds it, then the desktop language's letters (61791
      // to 61800).
      {61774,
       "The settings file %s holds \"%s\" as the choice of \"Letters of:\", which names no letters "
       "Quillora knows. Texts take the letters of the desktop's language (%s), and the choice is kept "
       "as that."},
      // Save As New Effect: the letters of the name typed that the code page of texts lacks,
      // each by its code and itself.
      {61780,
       "An effect's name cannot hold these letters: %s. Please remove them or type others in their place."},
      // After the preferences' OK, when the choice of letters changed.
      {61781, "Texts take the letters of the new choice from the next start of Quillora."},
      {61782, "Quillora Preferences"},
      // The preferences' choice of letters: the desktop's language (followed by the name of
      // its letters in brackets), then the code pages by the languages they serve.
      {61790, "the desktop's language"},
      {61791, "Western"},
      {61792, "Central European"},
      {61793, "Cyrillic"},
      {61794, "Greek"},
      {61795, "Turkish"},
      {61796, "Hebrew"},
      {61797, "Arabic"},
      {61798, "Baltic"},
      {61799, "Vietnamese"},
      {61800, "Thai"},
      // At start, saved effects that are not listed: their names hold letters the code page of
      // texts has not got (each file, then those letters by their codes), or their files name
      // a code page the program does not hold (each file, then the value).
      {61810,
       "These saved effects are not listed: their names hold letters an effect's name cannot hold here, "
       "which would read as \"?\": %s. Preferences > General > \"Letters of:\" chooses letters that hold "
       "them."},
      {61811, "These saved effect files are not read: each names a code page Quillora does not know: %s."},
      // One of them: the file, then the letters or the value.
      {61812, "%s (%s)"},
      {61813, "%s (code_page=\"%s\")"},
      // After the first of a long list of them: how many more.
      {61814, "and %s more"},
      // An opened project's items that name an effect not registered here and play the
      // built-in effect its alias names instead: each item by its number, the name the file
      // gives, the built-in effect's.
      {61815,
       "These items name effects that are not among yours, and each plays as the built-in effect it was "
       "saved from, with its own settings: %s."},
      {61816, "item %s, \"%s\" as \"%s\""},
      // In the question before a save over the project's file (after 61706 or 61751): the
      // items' effects whose names it changes, each item by its number, the name the file
      // gives, the name saved.
      {61817, "Saving over it also renames the effects of these items: %s."},
      {61818, "item %s, \"%s\" to \"%s\""},
  };
  return rows;
}

}  // namespace quillora
