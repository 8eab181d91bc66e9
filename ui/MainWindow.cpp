/*
 * Builds the main window of a file-renaming program: a browser column of volumes, folders, files
 * and selection buttons beside a rule-editor column, laid out from design sizes in twips, plus
 * menus wired to command handlers and a status bar. Construction must run BuildControls,
 * BuildMenus and then Load, because each step uses objects the one before created. Load reads
 * settings into settings_, which the window changes during the session and writes back on close or
 * quit. Names edited in the model and changes to the rules both feed the planner, whose outcomes
 * flow back into the model.
 */
#include "ui/MainWindow.h"

#include "base/Paths.h"
#include "base/RawName.h"
#include "settings/Favourites.h"
#include "shell/Prompt.h"
#include "ui/Accessibility.h"
#include "ui/ActionRegistry.h"
#include "ui/BrowserPane.h"
#include "ui/ContextMenu.h"
#include "ui/DetailsPane.h"
#include "ui/FileDialogs.h"
#include "ui/FileListModel.h"
#include "ui/FormRows.h"
#include "ui/NewNamePlanner.h"
#include "ui/PreviewDialog.h"
#include "ui/RuleEditor.h"
#include "ui/ScreenPicture.h"
#include "ui/StatusBar.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kTwipsPerPixel = ScreenPicture::kTwipsPerPixel;
constexpr int kWidth = 10605; // twips, the client area
constexpr int kHeight = 7485; // twips, status bar included
constexpr int kStatusHeight = 270;

constexpr int Px(int twips)
{
    // Rounds to the nearest pixel, halves up, so a design position is off by at most half a pixel:
    // at a ratio of 15, 8 twips gives (8+7)/15 = 1 where plain division gives 0.
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

QByteArray WorkingDirectory()
{
    // Load treats an empty result as having no start directory.
    return CurrentDirectory(QByteArray());
}

QByteArray HomeDirectory()
{
    // Raw bytes in the local file-name encoding, the form SetDirectory takes.
    return QFile::encodeName(QDir::homePath());
}

} // namespace

// Resources of a static library are registered by hand.
static void InitResources()
{
    // Needed before the window icon and the screen pixmap can load from the resource paths.
    Q_INIT_RESOURCE(velmora);
}

MainWindow::MainWindow(Prompt& prompt, QWidget* parent) : MainWindow(prompt, Options{}, parent) {}

MainWindow::MainWindow(Prompt& prompt, const Options& options, QWidget* parent)
    : QMainWindow(parent), prompt_(prompt)
{
    InitResources();
    setObjectName(QStringLiteral("fmain"));
    setWindowTitle(QStringLiteral("Velmora"));
    setWindowIcon(QIcon(QStringLiteral(":/velmora/velmora.png")));
    // Order matters: BuildMenus reads model_ and browser_, and Load reads undoAction_,
    // detailsAction_, takenAction_ and the journal labels.
    BuildControls();
    BuildMenus();
    Load(options);
    NameControlsForAccessibility(this);
}

MainWindow::~MainWindow()
{
    // The filter is installed for a run, and the window can be destroyed while a run is still on.
    qApp->removeEventFilter(this); // closed during a run
}

void MainWindow::BuildControls()
{
    host_ = new QWidget(this);
    host_->setObjectName(QStringLiteral("host"));
    setCentralWidget(host_);

    browser_ = new BrowserPane(host_);
    connect(browser_, &BrowserPane::volumeChosen, this, &MainWindow::VolumeChosen);
    connect(browser_, &BrowserPane::directoryChosen, this,
            [this](const QByteArray& directory) { SetDirectory(directory); });
    // The list reloads with nothing selected; panel 4 keeps its text.
    connect(browser_, &BrowserPane::filterChanged, this, [this]() { LoadFileList(); });
    connect(browser_, &BrowserPane::filesChosen, this, &MainWindow::DropFiles);

    model_ = new FileListModel(this);
    // The planner reads its input through this callback each time rather than holding a copy.
    planner_ = new NewNamePlanner([this]() { return PlanInput(); }, this);
    // Plans flow into the model's new names, and an edit of those names asks for a new plan, which
    // closes the loop.
    connect(planner_, &NewNamePlanner::outcomes, model_, &FileListModel::SetNewNames);
    connect(model_, &FileListModel::editedNamesChanged, planner_, &NewNamePlanner::Request);
    // Told once the editor has closed, not from inside its commit.
    connect(
        model_, &FileListModel::nameRefused, this,
        [this](const QString& message) { prompt_.Message(message); }, Qt::QueuedConnection);
    connect(planner_, &NewNamePlanner::planFinished, this, &MainWindow::NewNamesPlanned);
    browser_->SetFileModel(model_);
    connect(browser_, &BrowserPane::selectionChanged, this, &MainWindow::SelectionChanged);
    // The counters follow the list's order: a new order is a new plan.
    connect(browser_, &BrowserPane::orderChanged, planner_, &NewNamePlanner::Request);

    BuildButtons();

    // Each journal label starts inactive; UpdateJournalLabels sets its text from the settings once
    // Load has read them.
    const auto journalLabel = [&](QLabel*& l, const char* name, const QString& caption) {
        l = new QLabel(caption, host_);
        l->setObjectName(QLatin1String(name));
        l->setToolTip(tr("See options"));
    };
    journalLabel(undoFileLabel_, "etat1", tr("Undo file not active"));
    journalLabel(logFileLabel_, "etat2", tr("Log file not active"));
    journalLabel(scriptFileLabel_, "etat3", tr("Batch file not active"));

    // The first callback recentres the window; the second places it by a point clicked on the
    // picture, given in twips.
    placePicture_ = new ScreenPicture(
        host_, [this]() { CenterWindow(); }, [this](double x, double y) { PlaceAtPicture(x, y); });
    placePicture_->setObjectName(QStringLiteral("picScreen"));
    placePicture_->setToolTip(tr("Click to change Velmora's position, hold Shift key to recentre"));
    placePicture_->setPixmap(QPixmap(QStringLiteral(":/velmora/screen.png")));
    placePicture_->setFixedSize(Px(1200), Px(930));

    // The rule editor's frames follow the browser's controls in the tab order because they
    // are created after them.
    ruleEditor_ = new RuleEditor(host_);
    // Typed names are cleared before the request, so the new plan does not keep them.
    ruleEditor_->WatchChanges([this]() {
        model_->ClearEditedNames(); // typed names hold until the rules change
        planner_->Request();
    });
    connect(ruleEditor_, &RuleEditor::loadScriptRequested, this, &MainWindow::LoadScript);
    // LayOut sizes and places every control made above, so it must come last.
    LayOut();

    auto* refresh = new QAction(this);
    refresh->setObjectName(QStringLiteral("F5"));
    refresh->setShortcut(QKeySequence(Qt::Key_F5));
    refresh->setShortcutContext(Qt::WindowShortcut);
    // F5 is ignored while a run is on, so a refresh cannot reload the list under a running rename.
    connect(refresh, &QAction::triggered, this, [this]() {
        if (!run_.on)
            RefreshAll();
    });
    addAction(refresh);
}

void MainWindow::BuildButtons()
{
    const auto button = [&](QPushButton*& b, const char* name, const QString& caption,
                            const QString& tip, void (MainWindow::*command)()) {
        b = new QPushButton(caption, host_);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(tip);
        b->setAutoDefault(false);
        // command is a member pointer, so each button calls its own MainWindow handler directly.
        connect(b, &QPushButton::clicked, this, command);
    };
    button(selectAllButton_, "Command1", tr("Select &All"),
           tr("Select all files in current directory"), &MainWindow::SelectAll);
    button(unselectButton_, "Command2", tr("&Unselect"),
           tr("Unselect files from current directory"), &MainWindow::Unselect);
    button(invertButton_, "Command4", tr("&Invert"), tr("Invert selection"),
           &MainWindow::InvertSelection);
    button(stepButton_, "Command9", tr("S&tep"), tr("Enter a step value for selection"),
           &MainWindow::SelectByStep);
    button(startButton_, "Command3", tr("&Start"), tr("Start renaming files"), &MainWindow::Start);
    button(previewButton_, "Command6", tr("&Preview"), tr("Preview what file names will be"),
           &MainWindow::Preview);
    button(renameButton_, "Command5", tr("Rename ma&nually"),
           tr("  Enables you to rename files manually"), &MainWindow::RenameManually);
}

// The form's places at the default font: each control gets the larger of its design size and
// what its text needs, the gaps between them are the form's, and the directory tree and the
// file list take what the window has beyond that.
void MainWindow::LayOut()
{
    // Design sizes in twips; a control is never smaller than its text needs.
    const auto fit = [](QWidget* w, int widthTwips, int heightTwips) {
        // Starts from the widget's least size; the design size can only enlarge it.
        QSize need = w->minimumSizeHint();
        if (auto* b = qobject_cast<QPushButton*>(w)) {
            // The style's least button width (80 pixels) is no need of the caption: it needs
            // its text and a little air each side.
            need.setWidth(ButtonTextWidth(b));
            need.setHeight(b->sizeHint().height());
        }
        // Fixed in both directions: at the design font each button is exactly its design size, for
        // example 885 twips wide for Select All, unless its caption needs more.
        w->setFixedSize(std::max(Px(widthTwips), need.width()),
                        std::max(Px(heightTwips), need.height()));
    };
    fit(selectAllButton_, 885, 375);
    fit(unselectButton_, 975, 375);
    fit(invertButton_, 885, 375);
    fit(stepButton_, 795, 375);
    fit(startButton_, 1155, 375);
    fit(previewButton_, 915, 375);
    fit(renameButton_, 1500, 375);
    // A gap of the form, less what a taller control took of it.
    const auto gap = [](int designTop, int designNextTop, int height) {
        // At least two pixels, even when a control taller than designed has used up the whole gap;
        // the gap is Px(next top) minus Px(this top) minus the control's real height.
        return std::max(2, Px(designNextTop) - Px(designTop) - height);
    };

    auto* columns = new QHBoxLayout(host_);
    // The margins are the form's edges, and the spacing is the design distance from the browser's
    // right edge (50 + 3735) to the rule column at 3870.
    columns->setContentsMargins(Px(50), 0, Px(30), 0);
    columns->setSpacing(Px(3870) - Px(50) - Px(3735));

    // The browser: volumes, directories, filter, files, the selection and run commands.
    auto* browser = new QVBoxLayout;
    browser->setObjectName(QStringLiteral("browserColumn"));
    browser->setSpacing(0);
    // Volumes, directories, filter and files over the selection and run commands.
    browser->addWidget(browser_, 1);
    // Beside the file list, hidden until asked for: the form's controls keep their places.
    details_ = new DetailsPane(browser_);
    details_->setObjectName(QStringLiteral("DetailsPane"));
    details_->hide();
    browser_->AddBesideFileList(details_);
    connect(browser_, &BrowserPane::currentFileChanged, this, [this]() {
        UpdateDetails(false);
        ShowCurrentNote();
    });
    connect(model_, &QAbstractItemModel::modelReset, this, [this]() { UpdateDetails(true); });
    // The design gap from the end of the browser's rectangle to the first button row at 6250
    // twips.
    browser->addSpacing(Px(6250) - Px(2790) - Px(3405));
    const auto buttonRow = [&](std::initializer_list<QPushButton*> buttons,
                               std::initializer_list<int> lefts) {
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        // end tracks where the previous button stopped, starting at the left margin, so a button
        // wider than designed pushes the next one right instead of covering it; b->width() is
        // final here because fit has fixed it.
        int end = Px(50);
        auto left = lefts.begin();
        for (QPushButton* b : buttons) {
            row->addSpacing(std::max(0, Px(*left) - end));
            row->addWidget(b);
            end = std::max(Px(*left), end) + b->width();
            ++left;
        }
        row->addStretch(1);
        return row;
    };
    browser->addLayout(buttonRow({selectAllButton_, unselectButton_, invertButton_, stepButton_},
                                 {50, 975, 2025, 2970}));
    // Uses the real height of the first row, so a taller button shortens the gap instead of moving
    // the second row.
    browser->addSpacing(gap(6250, 6700, selectAllButton_->height()));
    browser->addLayout(buttonRow({startButton_, previewButton_, renameButton_}, {50, 1260, 2250}));
    // Fills down to the form's height less the status bar, which QMainWindow places outside host_.
    browser->addSpacing(Px(kHeight - kStatusHeight) - Px(6700) - Px(375));
    // kBrowserStretch against kRulesStretch splits any extra width between the two columns.
    columns->addLayout(browser, kBrowserStretch);
    columns_ = columns;

    // The rule editor keeps its natural size; a slot above it holds what is added there.
    auto* rules = new QVBoxLayout;
    rules->setObjectName(QStringLiteral("ruleColumn"));
    rules->setSpacing(0);
    presetsSlot_ = new QVBoxLayout;
    presetsSlot_->setObjectName(QStringLiteral("presetsSlot"));
    presetsSlot_->setSpacing(Px(90));
    rules->addLayout(presetsSlot_);
    QWidget* frame1 = ruleEditor_->PrefixFrame();
    QWidget* frame2 = ruleEditor_->ExtensionFrame();
    QWidget* frame3 = ruleEditor_->SampleFrame();
    // The prefix side takes the height the window grows by while the free form's panel wants
    // it (it is as tall as the form's otherwise).
    rules->addWidget(frame1, 1);
    // The design gap between the prefix frame and the extension frame below it.
    rules->addSpacing(Px(3150) - Px(3045));
    rules->addWidget(frame2);
    rules->addSpacing(Px(6240) - Px(3150) - Px(3045));
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(0);
    bottom->addWidget(frame3, 0, Qt::AlignTop);
    // Six pixels keep the journal labels off the sample frame even when the stretch has nothing to
    // give.
    bottom->addSpacing(6);
    bottom->addStretch(1);
    auto* journals = new QVBoxLayout;
    // The labels start 120 twips below the top of the sample row, as on the form.
    journals->setContentsMargins(0, Px(6360) - Px(6240), 0, 0);
    // The design pitch between label tops (6360 to 6600) less one label's height, and never
    // negative.
    journals->setSpacing(std::max(0, Px(6600) - Px(6360) - undoFileLabel_->sizeHint().height()));
    journals->addWidget(undoFileLabel_);
    journals->addWidget(logFileLabel_);
    journals->addWidget(scriptFileLabel_);
    journals->addStretch(1);
    bottom->addLayout(journals);
    bottom->addSpacing(Px(120));
    auto* picture = new QVBoxLayout;
    picture->setContentsMargins(0, Px(6250) - Px(6240), 0, 0);
    picture->addWidget(placePicture_);
    picture->addStretch(1);
    bottom->addLayout(picture);
    // The form's width, less the right margin, the picture's left edge at 9350 and its 1200-twip
    // width.
    bottom->addSpacing(Px(kWidth) - Px(30) - Px(9350) - Px(1200));
    rules->addLayout(bottom);
    detailsSlot_ = new QVBoxLayout;
    detailsSlot_->setObjectName(QStringLiteral("detailsSlot"));
    detailsSlot_->setContentsMargins(0, 0, 0, 0); // empty, it takes no room
    rules->addLayout(detailsSlot_, 0);
    rules->addStretch(0);
    // Beyond the form's size the rule editor grows too, a little less than the browser.
    columns->addLayout(rules, kRulesStretch);
    rules_ = rules;
}

void MainWindow::BuildMenus()
{
    QMenuBar* bar = menuBar();
    // Both the menu and its menu-bar action carry the name, so either can be found by object name.
    const auto menu = [&](const char* name, const QString& caption) {
        QMenu* m = bar->addMenu(caption);
        m->setObjectName(QLatin1String(name));
        m->menuAction()->setObjectName(QLatin1String(name));
        return m;
    };
    actions_ = new ActionRegistry(this);
    // Each menu bar entry and the command it carries out.
    const std::pair<const char*, void (MainWindow::*)()> commands[] = {
        {"moptions", &MainWindow::ShowOptions},
        {"minfos", &MainWindow::ShowInformation},
        {"mundo", &MainWindow::UndoLastRun},
        {"mdatetime", &MainWindow::ChooseFileTimes},
        {"mattrib", &MainWindow::ChooseAttributes},
        {"mend", &MainWindow::Quit},
        {"madddirectory", &MainWindow::AddDirectoryToFavourites},
        {"morganyze", &MainWindow::OrganiseFavourites},
        {"mindex", &MainWindow::ShowHelp},
        {"mapropos", &MainWindow::ShowAbout},
        {"Mselectall", &MainWindow::SelectAll},
        {"munselect", &MainWindow::Unselect},
        {"minvert", &MainWindow::InvertSelection},
        {"mstart", &MainWindow::Start},
        {"mpreview", &MainWindow::Preview},
        {"mmanualy", &MainWindow::RenameManually}};
    // Each action is wired once here; the menu entries below place the same registry actions, so a
    // menu entry and its wiring are one object.
    for (const auto& [name, handler] : commands)
        connect(actions_->Get(name), &QAction::triggered, this, handler);
    // Each favourite slot captures its index, so one handler serves every slot.
    for (int i = 0; i < kFavouriteSlots; ++i)
        connect(actions_->Favourite(i), &QAction::triggered, this,
                [this, i]() { OpenFavouriteSlot(i); });
    const auto entry = [&](QMenu* m, const char* name) { m->addAction(actions_->Get(name)); };
    const auto separator = [&](QMenu* m, const char* name) {
        m->addSeparator()->setObjectName(QLatin1String(name));
    };

    QMenu* files = menu("mfile", tr("&Files"));
    entry(files, "moptions");
    entry(files, "minfos");
    separator(files, "msep11");
    entry(files, "mundo");
    // Kept so that Load can disable undo at start.
    undoAction_ = actions_->Get("mundo");
    BuildHistoryMenus(files);
    separator(files, "msep6");
    entry(files, "mdatetime");
    entry(files, "mattrib");
    separator(files, "msep29");
    entry(files, "mend");

    favouritesMenu_ = menu("mfavorites", tr("&Your Favourites"));
    entry(favouritesMenu_, "madddirectory");
    entry(favouritesMenu_, "morganyze");
    separator(favouritesMenu_, "msep");
    for (int i = 0; i < kFavouriteSlots; ++i)
        favouritesMenu_->addAction(actions_->Favourite(i));

    // The file list's context menu reaches the window only through these callbacks, so it reads
    // the directory, the busy state and the selection when it is used, not when it is built.
    FileListAccess access;
    access.prompt = &prompt_;
    access.model = model_;
    access.directory = [this]() { return currentDir_; };
    access.busy = [this]() { return run_.on; };
    access.selection = [this]() { return browser_->SelectedRows(); };
    access.launcher = [this]() -> Launcher& { return ShellLauncher(); };
    access.refresh = [this]() { RefreshFileList(); };
    browser_->SetFileMenu(std::move(access), *actions_);

    QMenu* mview = menu("mview", tr("&View"));
    entry(mview, "mdetails");
    detailsAction_ = actions_->Get("mdetails");
    // Made checkable before Load calls setChecked, so the toggled handlers run with the saved
    // choice.
    detailsAction_->setCheckable(true);
    connect(detailsAction_, &QAction::toggled, this, &MainWindow::ShowDetails);
    entry(mview, "mtaken");
    takenAction_ = actions_->Get("mtaken");
    takenAction_->setCheckable(true);
    connect(takenAction_, &QAction::toggled, this, [this](bool shown) {
        settings_.TakenColumn = shown;
        browser_->ShowTakenColumn(shown);
    });
    BuildTreeMenu(mview);

    bar->addMenu(presetsMenu_);
    QMenu* mhelp = menu("mhelp", tr("&Help"));
    entry(mhelp, "mindex");
    separator(mhelp, "msep15");
    entry(mhelp, "mapropos");

    status_ = new StatusBar(this);
    setStatusBar(status_);
}

void MainWindow::Load(const Options& options)
{
    // Off at start.
    undoAction_->setEnabled(false);
    settingsPath_ = options.settingsPath.isEmpty() ? SettingsFilePath() : options.settingsPath;

    const LoadedSettings loaded = LoadSettings(settingsPath_);
    settings_ = loaded.settings;
    // Setting saveFailureShown_ silences SaveNow's failure message for the rest of the session.
    if (!loaded.unreadable.isEmpty()) {
        prompt_.Message(tr("Velmora cannot read its settings file %1 (%2). It starts "
                           "with the default settings and will not save them.")
                            .arg(settingsPath_, loaded.unreadable));
        saveFailureShown_ = true;
    } else if (loaded.firstRun) {
        // The first run replaces settings_ as a whole, so it comes before the labels and menus
        // read them.
        FirstRun(options.programPath.isEmpty() ? QCoreApplication::applicationFilePath()
                                               : options.programPath);
    }
    UpdateJournalLabels();
    UpdateFavouriteMenus();
    detailsAction_->setChecked(settings_.DetailsPane);
    takenAction_->setChecked(settings_.TakenColumn);
    ShowTreeChoices();

    // The form's size, or what the texts need where that is more; resizable from there.
    resize(minimumSizeHint());
    // Placed after the resize, because centring uses the frame's size.
    PlaceWindow();

    // The paths given to the program, else the process's working directory, else the home
    // directory, without a message.
    const bool opened = !options.paths.isEmpty() && OpenPaths(options.paths);
    // A start directory in the options takes precedence over the working directory.
    QByteArray start =
        options.startDirectory.isEmpty() ? WorkingDirectory() : options.startDirectory;
    // Each fallback is tried only when the one before it failed, ending at the root.
    if (!opened && (start.isEmpty() || !SetDirectory(start, false))) {
        if (!SetDirectory(HomeDirectory(), false))
            SetDirectory("/", false);
    }
    // This run is counted once start-up is done and is saved with the other settings on close or
    // quit.
    ++settings_.NumberOfRuns;
}

void MainWindow::FirstRun(const QString& programPath)
{
    prompt_.Information(FirstRunWelcomeText(), FirstRunWelcomeTitle());
    // The wait cursor stays through the file writes and the questions; restoreOverrideCursor at
    // the end pairs with it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString entryError = WriteDirectoryEntry(programPath);
    if (!entryError.isEmpty())
        prompt_.Message(
            tr("Velmora could not add itself to the file manager's menu (%1).").arg(entryError));
    // Keeps the window position read from the file, which PlaceWindow uses next.
    settings_ =
        FirstRunSettings(QDateTime::currentDateTime(), QFile::decodeName(WorkingDirectory()),
                         QDir::homePath(), settings_.left, settings_.top);
    // Saved before the home-page question, so the new settings are on disk whatever the answer is.
    SaveNow();
    if (prompt_.Question(FirstRunHomePageQuestion(), FirstRunHomePageTitle())) {
        const QString linkError = WriteHomePageLink();
        if (!linkError.isEmpty())
            prompt_.Message(
                tr("Velmora could not write the link to its home page (%1).").arg(linkError));
    }
    prompt_.Message(FirstRunDoneText());
    QApplication::restoreOverrideCursor();
}

void MainWindow::PlaceWindow()
{
    // CenterOrSave 1 means centre on start; any other value uses the saved position.
    if (settings_.CenterOrSave == 1) {
        CenterWindow();
        return;
    }
    // No check against the screen: the user chose this place.
    move(settings_.left / kTwipsPerPixel, settings_.top / kTwipsPerPixel);
}

void MainWindow::CenterWindow()
{
    // The window's screen can be null before it is shown, so this falls back to the primary
    // screen.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect s = screen->geometry();
    const QSize size = frameGeometry().size();
    // Centres the frame, title bar included, in the screen's full geometry rather than its
    // available area.
    move(s.x() + (s.width() - size.width()) / 2, s.y() + (s.height() - size.height()) / 2);
}

void MainWindow::PlaceAtPicture(double xTwips, double yTwips)
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The picture's size in twips, the unit the click point arrives in.
    const int innerW = int(std::lround(placePicture_->width() * double(kTwipsPerPixel)));
    const int innerH = int(std::lround(placePicture_->height() * double(kTwipsPerPixel)));
    if (innerW <= 0 || innerH <= 0)
        return;
    // The click as a whole percentage of the picture, rounded down: a click 600 twips into a
    // 1200-twip picture gives 60000 / 1200 = 50.
    const long px = std::lround(xTwips * 100) / innerW;
    const long py = std::lround(yTwips * 100) / innerH;
    const QRect s = screen->geometry();
    const QSize size = frameGeometry().size();
    // That percentage of the screen less half the window puts the window's centre on the clicked
    // point. The twip ratio cancels: 50 percent of a 1920-pixel screen less half a 600-pixel
    // window gives 960 - 300 = 660 pixels.
    const long left = std::lround(double(px) * s.width() * kTwipsPerPixel) / 100 -
                      long(size.width()) * kTwipsPerPixel / 2;
    const long top = std::lround(double(py) * s.height() * kTwipsPerPixel) / 100 -
                     long(size.height()) * kTwipsPerPixel / 2;
    move(s.x() + int(left / kTwipsPerPixel), s.y() + int(top / kTwipsPerPixel));
}

void MainWindow::UpdateJournalLabels()
{
    const auto set = [](QLabel* label, const QString& path, const QString& active,
                        const QString& inactive) {
        // Only a blank path counts as off, and a path of whitespace alone is blank.
        label->setText(path.trimmed().isEmpty() ? inactive : active);
    };
    set(logFileLabel_, settings_.LogFile, tr("Log file active"), tr("Log file not active"));
    set(scriptFileLabel_, settings_.batch, tr("Batch file active"), tr("Batch file not active"));
    set(undoFileLabel_, settings_.UndoFile, tr("Undo file active"), tr("Undo file not active"));
}

void MainWindow::UpdateFavouriteMenus()
{
    actions_->SetFavourites(settings_.Favourites);
}

void MainWindow::SetPanel(int panel, const QString& text)
{
    // Panel numbers outside 1 to 6 are silently dropped.
    if (panel >= 1 && panel <= 6)
        status_->SetPanel(panel, ShownName(text));
}

QString MainWindow::Panel(int panel) const
{
    return status_->Panel(panel);
}

void MainWindow::SaveNow()
{
    const QString error = SaveSettings(settings_, settingsPath_);
    // Only the first failure of the session is reported; later failures stay silent.
    if (!error.isEmpty() && !saveFailureShown_) {
        saveFailureShown_ = true;
        prompt_.Message(tr("Velmora could not save its settings: %1. Changes made in this "
                           "session will not be kept.")
                            .arg(error));
    }
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Once the layouts have their new sizes.
    if (details_ && details_->isVisibleTo(this))
        QTimer::singleShot(0, this, &MainWindow::PlaceDetails);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A run is on: it stops first, then the window closes.
    if (StopRunThenClose(false)) {
        event->ignore();
        return;
    }
    // After Quit, which has already saved, nothing is saved again, so the window's position is
    // stored only on a plain close.
    if (!exiting_) {
        const QPoint at = pos();
        // Positions are stored in twips, the reverse of PlaceWindow's division.
        settings_.left = at.x() * kTwipsPerPixel;
        settings_.top = at.y() * kTwipsPerPixel;
        SaveNow();
    }
    if (preview_)
        preview_->deleteLater();
    event->accept();
}

void MainWindow::Quit()
{
    // A run is on: it stops first, then the program ends.
    if (StopRunThenClose(true))
        return;
    SaveNow();
    // Set before close so that closeEvent does not save a second time.
    exiting_ = true;
    close();
    // Ends the event loop even if other top-level windows are still open.
    QCoreApplication::quit();
}
