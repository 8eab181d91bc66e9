#include "ui/MainWindow.h"

#include "naming/PortableName.h"

#include "base/Paths.h"
#include "base/RawName.h"
#include "naming/Numbers.h"
#include "run/RunController.h"
#include "run/RunEngine.h"
#include "settings/Favourites.h"
#include "shell/FileOperation.h"
#include "shell/CommonDialogs.h"
#include "shell/DirectoryReader.h"
#include "shell/Prompt.h"
#include "ui/Accessibility.h"
#include "ui/ActionRegistry.h"
#include "ui/BrowserPane.h"
#include "ui/ContextMenu.h"
#include "ui/DetailsPane.h"
#include "ui/FileListModel.h"
#include "ui/FileListView.h"
#include "ui/NewNamePlanner.h"
#include "ui/PreviewDialog.h"
#include "ui/RuleEditor.h"
#include "ui/StatusBar.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QListView>
#include <QLocale>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStorageInfo>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kWidth = 10605; // twips, the client area
constexpr int kHeight = 7485; // twips, status bar included
constexpr int kStatusHeight = 270;

constexpr int Px(int twips)
{
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

QByteArray WorkingDirectory()
{
    return CurrentDirectory(QByteArray());
}

QByteArray HomeDirectory()
{
    return QFile::encodeName(QDir::homePath());
}

// An absolute path without ".", ".." or doubled slashes; the root stays "/".
QByteArray CleanPath(const QByteArray& path)
{
    return CleanAbsolutePath(path, WorkingDirectory());
}

bool IsDirectory(const QByteArray& path)
{
    struct stat st;
    return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsUnder(const QByteArray& path, const QByteArray& root)
{
    if (root == "/")
        return path.startsWith('/');
    return path == root || path.startsWith(QByteArray(root + '/'));
}

// Paths of dropped local files, byte for byte (a URL keeps bytes that are not UTF-8 as
// percent escapes, which QUrl::toLocalFile would not give back).
QList<QByteArray> DroppedPaths(const QMimeData* data)
{
    QList<QByteArray> paths;
    if (!data)
        return paths;
    QList<QByteArray> uris;
    if (data->hasFormat(QStringLiteral("text/uri-list"))) {
        for (QByteArray line : data->data(QStringLiteral("text/uri-list")).split('\n')) {
            line = line.trimmed();
            if (!line.isEmpty() && !line.startsWith('#'))
                uris << line;
        }
    } else {
        for (const QUrl& url : data->urls())
            uris << url.toEncoded();
    }
    for (const QByteArray& uri : uris) {
        if (!uri.startsWith("file:"))
            continue;
        QByteArray rest = uri.mid(5);
        if (rest.startsWith("//")) {
            const qsizetype slash = rest.indexOf('/', 2);
            if (slash < 0)
                continue;
            rest = rest.mid(slash); // the host part is this machine
        }
        const QByteArray path = QByteArray::fromPercentEncoding(rest);
        if (path.startsWith('/'))
            paths << path;
    }
    return paths;
}

} // namespace

// Resources of a static library are registered by hand.
static void InitResources()
{
    Q_INIT_RESOURCE(velmora);
}

// The picture that places the window on the screen.
class ScreenPicture : public QLabel
{
public:
    ScreenPicture(QWidget* parent, std::function<void()> centre,
                  std::function<void(double, double)> place)
        : QLabel(parent), centre_(std::move(centre)), place_(std::move(place))
    {
        setMouseTracking(true);
    }

protected:
    void mouseMoveEvent(QMouseEvent* event) override
    {
        x_ = event->position().x() * kTwipsPerPixel;
        y_ = event->position().y() * kTwipsPerPixel;
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        x_ = event->position().x() * kTwipsPerPixel;
        y_ = event->position().y() * kTwipsPerPixel;
        const auto mods =
            event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (event->button() == Qt::LeftButton && mods == Qt::ShiftModifier)
            centre_();
        pressed_ = event->button() == Qt::LeftButton;
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (pressed_ && event->button() == Qt::LeftButton && rect().contains(event->pos()))
            place_(x_, y_);
        pressed_ = false;
    }

private:
    std::function<void()> centre_;
    std::function<void(double, double)> place_;
    double x_ = 0;
    double y_ = 0;
    bool pressed_ = false;
};

MainWindow::MainWindow(Prompt& prompt, QWidget* parent) : MainWindow(prompt, Options{}, parent) {}

MainWindow::MainWindow(Prompt& prompt, const Options& options, QWidget* parent)
    : QMainWindow(parent), prompt_(prompt)
{
    InitResources();
    setObjectName(QStringLiteral("fmain"));
    setWindowTitle(QStringLiteral("Velmora"));
    setWindowIcon(QIcon(QStringLiteral(":/velmora/velmora.png")));
    BuildControls();
    BuildMenus();
    BuildStatusBar();
    FormLoad(options);
    NameControlsForAccessibility(this);
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow()
{
    qApp->removeEventFilter(this);
}

void MainWindow::BuildControls()
{
    host_ = new QWidget(this);
    host_->setObjectName(QStringLiteral("host"));
    setCentralWidget(host_);

    browser_ = new BrowserPane(host_);
    Drive1_ = browser_->Volumes();
    Dir1_ = browser_->Directories();
    Label1_ = browser_->FilterLabel();
    Combo5_ = browser_->Filter();
    fileRow_ = browser_->FileRow();
    connect(Drive1_, &QComboBox::activated, this, &MainWindow::Drive1_Change);
    connect(Dir1_, &QTreeWidget::itemActivated, this, &MainWindow::Dir1_Activated);
    connect(Combo5_, &QComboBox::editTextChanged, this, &MainWindow::Combo5_Change);

    model_ = new FileListModel(this);
    planner_ = new NewNamePlanner([this]() { return PlanInput(); }, this);
    connect(planner_, &NewNamePlanner::outcomes, model_, &FileListModel::SetNewNames);
    connect(model_, &FileListModel::editedNamesChanged, planner_, &NewNamePlanner::Request);
    // Told once the editor has closed, not from inside its commit.
    connect(
        model_, &FileListModel::nameRefused, this,
        [this](const QString& message) { prompt_.Message(message); }, Qt::QueuedConnection);
    connect(planner_, &NewNamePlanner::planFinished, this,
            [this](int generation, bool settled, const QString& refusal) {
                // A stopped plan leaves its successor to finish the column.
                if (settled)
                    model_->ClearOlderThan(generation);
                // Why the rules give no names, where the names would be, as soon as it is
                // known: not first at Start.
                if (settled && !refusal.isEmpty()) {
                    const std::vector<char> selected = SelectedRows();
                    std::vector<int> rows;
                    for (size_t i = 0; i < selected.size(); ++i)
                        if (selected[i])
                            rows.push_back(int(i));
                    model_->SetRefusal(generation, rows, refusal);
                    // The column is narrow: the status bar has room for all of the reason.
                    refusalShown_ = refusal.section(QLatin1Char('\n'), 0, 0);
                    status_->SetPanel(1, refusalShown_);
                } else if (settled && !refusalShown_.isEmpty()) {
                    if (status_->Panel(1) == refusalShown_)
                        status_->SetPanel(1, QString());
                    refusalShown_.clear();
                }
                File1_->header()->setToolTip(refusal);
                emit newNamesPlanned();
            });
    File1_ = browser_->Files();
    File1_->setModel(model_);
    File1_->setAcceptDrops(true);
    File1_->viewport()->setAcceptDrops(true);
    File1_->setDropIndicatorShown(false);
    File1_->viewport()->installEventFilter(this);
    connect(File1_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MainWindow::File1_Click);
    File1_->setSortingEnabled(true);
    File1_->sortByColumn(FileListModel::NameColumn, Qt::AscendingOrder);
    File1_->header()->setSortIndicatorShown(true);
    // The counters follow the list's order: a new order is a new plan.
    connect(File1_->header(), &QHeaderView::sortIndicatorChanged, this,
            [this]() { planner_->Request(); });

    const auto button = [&](QPushButton*& b, const char* name, const QString& caption,
                            const QString& tip) {
        b = new QPushButton(caption, host_);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(tip);
        b->setAutoDefault(false);
    };
    button(Command1_, "Command1", tr("Select &All"), tr("Select all files in current directory"));
    button(Command2_, "Command2", tr("&Unselect"), tr("Unselect files from current directory"));
    button(Command4_, "Command4", tr("&Invert"), tr("Invert selection"));
    button(Command9_, "Command9", tr("S&tep"), tr("Enter a step value for selection"));
    button(Command3_, "Command3", tr("&Start"), tr("Start renaming files"));
    button(Command6_, "Command6", tr("&Preview"), tr("Preview what file names will be"));
    button(Command5_, "Command5", tr("Rename ma&nually"),
           tr("  Enables you to rename files manually"));
    connect(Command1_, &QPushButton::clicked, this, &MainWindow::Command1_Click);
    connect(Command2_, &QPushButton::clicked, this, &MainWindow::Command2_Click);
    connect(Command4_, &QPushButton::clicked, this, &MainWindow::Command4_Click);
    connect(Command9_, &QPushButton::clicked, this, &MainWindow::Command9_Click);
    connect(Command3_, &QPushButton::clicked, this, &MainWindow::Command3_Click);
    connect(Command6_, &QPushButton::clicked, this, &MainWindow::Command6_Click);
    connect(Command5_, &QPushButton::clicked, this, &MainWindow::Command5_Click);

    const auto journalLabel = [&](QLabel*& l, const char* name, const QString& caption) {
        l = new QLabel(caption, host_);
        l->setObjectName(QLatin1String(name));
        l->setToolTip(tr("See options"));
    };
    journalLabel(etat1_, "etat1", tr("Undo file not active"));
    journalLabel(etat2_, "etat2", tr("Log file not active"));
    journalLabel(etat3_, "etat3", tr("Batch file not active"));

    picScreen_ = new ScreenPicture(
        host_, [this]() { CenterWindow(); }, [this](double x, double y) { PlaceAtPicture(x, y); });
    picScreen_->setObjectName(QStringLiteral("picScreen"));
    picScreen_->setToolTip(tr("Click to change Velmora's position, hold Shift key to recentre"));
    picScreen_->setPixmap(QPixmap(QStringLiteral(":/velmora/screen.png")));
    picScreen_->setFixedSize(Px(1200), Px(930));

    // The rule editor's frames follow the browser's controls in the tab order because they
    // are created after them.
    ruleEditor_ = new RuleEditor(host_);
    ruleEditor_->WatchChanges([this]() {
        model_->ClearEditedNames(); // typed names hold until the rules change
        planner_->Request();
    });
    LayOut();

    auto* refresh = new QAction(this);
    refresh->setObjectName(QStringLiteral("F5"));
    refresh->setShortcut(QKeySequence(Qt::Key_F5));
    refresh->setShortcutContext(Qt::WindowShortcut);
    connect(refresh, &QAction::triggered, this, [this]() {
        if (!running_)
            RefreshAll();
    });
    addAction(refresh);
}

// The form's places at the default font: each control gets the larger of its design size and
// what its text needs, the gaps between them are the form's, and the directory tree and the
// file list take what the window has beyond that.
void MainWindow::LayOut()
{
    // Design sizes in twips; a control is never smaller than its text needs.
    const auto fit = [](QWidget* w, int widthTwips, int heightTwips) {
        QSize need = w->minimumSizeHint();
        if (auto* b = qobject_cast<QPushButton*>(w)) {
            // The style's least button width (80 pixels) is no need of the caption: it needs
            // its text and a little air each side.
            need.setWidth(ButtonTextWidth(b));
            need.setHeight(b->sizeHint().height());
        }
        w->setFixedSize(std::max(Px(widthTwips), need.width()),
                        std::max(Px(heightTwips), need.height()));
    };
    fit(Command1_, 885, 375);
    fit(Command2_, 975, 375);
    fit(Command4_, 885, 375);
    fit(Command9_, 795, 375);
    fit(Command3_, 1155, 375);
    fit(Command6_, 915, 375);
    fit(Command5_, 1500, 375);
    // A gap of the form, less what a taller control took of it.
    const auto gap = [](int designTop, int designNextTop, int height) {
        return std::max(2, Px(designNextTop) - Px(designTop) - height);
    };

    auto* columns = new QHBoxLayout(host_);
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
    fileRow_->addWidget(details_, 0);
    connect(File1_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this]() { UpdateDetails(false); });
    connect(model_, &QAbstractItemModel::modelReset, this, [this]() { UpdateDetails(true); });
    browser->addSpacing(Px(6250) - Px(2790) - Px(3405));
    const auto buttonRow = [&](std::initializer_list<QPushButton*> buttons,
                               std::initializer_list<int> lefts) {
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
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
    browser->addLayout(
        buttonRow({Command1_, Command2_, Command4_, Command9_}, {50, 975, 2025, 2970}));
    browser->addSpacing(gap(6250, 6700, Command1_->height()));
    browser->addLayout(buttonRow({Command3_, Command6_, Command5_}, {50, 1260, 2250}));
    browser->addSpacing(Px(kHeight - kStatusHeight) - Px(6700) - Px(375));
    columns->addLayout(browser, 1);

    // The rule editor keeps its natural size; a slot above it holds what is added there.
    auto* rules = new QVBoxLayout;
    rules->setObjectName(QStringLiteral("ruleColumn"));
    rules->setSpacing(0);
    presetsSlot_ = new QVBoxLayout;
    presetsSlot_->setObjectName(QStringLiteral("presetsSlot"));
    presetsSlot_->setSpacing(Px(90));
    rules->addLayout(presetsSlot_);
    auto* frame1 = host_->findChild<QWidget*>(QStringLiteral("Frame1"));
    auto* frame2 = host_->findChild<QWidget*>(QStringLiteral("Frame2"));
    auto* frame3 = host_->findChild<QWidget*>(QStringLiteral("Frame3"));
    rules->addWidget(frame1);
    rules->addSpacing(Px(3150) - Px(3045));
    rules->addWidget(frame2);
    rules->addSpacing(Px(6240) - Px(3150) - Px(3045));
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(0);
    bottom->addWidget(frame3, 0, Qt::AlignTop);
    bottom->addSpacing(6);
    bottom->addStretch(1);
    auto* journals = new QVBoxLayout;
    journals->setContentsMargins(0, Px(6360) - Px(6240), 0, 0);
    journals->setSpacing(std::max(0, Px(6600) - Px(6360) - etat1_->sizeHint().height()));
    journals->addWidget(etat1_);
    journals->addWidget(etat2_);
    journals->addWidget(etat3_);
    journals->addStretch(1);
    bottom->addLayout(journals);
    bottom->addSpacing(Px(120));
    auto* picture = new QVBoxLayout;
    picture->setContentsMargins(0, Px(6250) - Px(6240), 0, 0);
    picture->addWidget(picScreen_);
    picture->addStretch(1);
    bottom->addLayout(picture);
    bottom->addSpacing(Px(kWidth) - Px(30) - Px(9350) - Px(1200));
    rules->addLayout(bottom);
    rules->addStretch(1);
    columns->addLayout(rules, 0);
}

void MainWindow::BuildMenus()
{
    QMenuBar* bar = menuBar();
    const auto menu = [&](const char* name, const QString& caption) {
        QMenu* m = bar->addMenu(caption);
        m->setObjectName(QLatin1String(name));
        m->menuAction()->setObjectName(QLatin1String(name));
        return m;
    };
    actions_ = new ActionRegistry(this);
    // Each menu bar entry and the command it carries out.
    const std::pair<const char*, void (MainWindow::*)()> commands[] = {
        {"moptions", &MainWindow::moptions_Click},
        {"minfos", &MainWindow::minfos_Click},
        {"mundo", &MainWindow::mundo_Click},
        {"mdatetime", &MainWindow::mdatetime_Click},
        {"mattrib", &MainWindow::mattrib_Click},
        {"mend", &MainWindow::mend_Click},
        {"madddirectory", &MainWindow::madddirectory_Click},
        {"morganyze", &MainWindow::morganyze_Click},
        {"mindex", &MainWindow::mindex_Click},
        {"mapropos", &MainWindow::mapropos_Click},
        {"Mselectall", &MainWindow::Command1_Click},
        {"munselect", &MainWindow::Command2_Click},
        {"minvert", &MainWindow::Command4_Click},
        {"mstart", &MainWindow::Command3_Click},
        {"mpreview", &MainWindow::Command6_Click},
        {"mmanualy", &MainWindow::Command5_Click}};
    for (const auto& [name, handler] : commands)
        connect(actions_->Get(name), &QAction::triggered, this, handler);
    for (int i = 0; i < kFavouriteSlots; ++i)
        connect(actions_->Favourite(i), &QAction::triggered, this,
                [this, i]() { menufav_Click(i); });
    const auto entry = [&](QMenu* m, const char* name) { m->addAction(actions_->Get(name)); };
    const auto separator = [&](QMenu* m, const char* name) {
        m->addSeparator()->setObjectName(QLatin1String(name));
    };

    QMenu* mfile = menu("mfile", tr("&Files"));
    entry(mfile, "moptions");
    entry(mfile, "minfos");
    separator(mfile, "msep11");
    entry(mfile, "mundo");
    mundo_ = actions_->Get("mundo");
    BuildHistoryMenus(mfile);
    separator(mfile, "msep6");
    entry(mfile, "mdatetime");
    entry(mfile, "mattrib");
    separator(mfile, "msep29");
    entry(mfile, "mend");

    mfavorites_ = menu("mfavorites", tr("&Your Favourites"));
    entry(mfavorites_, "madddirectory");
    entry(mfavorites_, "morganyze");
    separator(mfavorites_, "msep");
    for (int i = 0; i < kFavouriteSlots; ++i)
        mfavorites_->addAction(actions_->Favourite(i));

    FileListAccess access;
    access.prompt = &prompt_;
    access.list = File1_;
    access.model = model_;
    access.directory = [this]() { return currentDir_; };
    access.busy = [this]() { return running_; };
    access.selection = [this]() { return SelectedRows(); };
    access.launcher = [this]() -> Launcher& { return ShellLauncher(); };
    access.refresh = [this]() { RefreshFileList(); };
    mcontextuel_ = new ContextMenu(*actions_, std::move(access), this);

    QMenu* mview = menu("mview", tr("&View"));
    entry(mview, "mdetails");
    mdetails_ = actions_->Get("mdetails");
    mdetails_->setCheckable(true);
    connect(mdetails_, &QAction::toggled, this, &MainWindow::ShowDetails);

    bar->addMenu(mpresets_);
    QMenu* mhelp = menu("mhelp", tr("&Help"));
    entry(mhelp, "mindex");
    separator(mhelp, "msep15");
    entry(mhelp, "mapropos");
}

void MainWindow::BuildStatusBar()
{
    status_ = new StatusBar(this);
    setStatusBar(status_);
}

void MainWindow::FormLoad(const Options& options)
{
    mundo_->setEnabled(false);
    bPreviewMode_ = false;
    settingsPath_ = options.settingsPath.isEmpty() ? SettingsFilePath() : options.settingsPath;

    // LoadSettings
    const LoadedSettings loaded = LoadSettings(settingsPath_);
    settings_ = loaded.settings;
    if (!loaded.unreadable.isEmpty()) {
        prompt_.Message(tr("Velmora cannot read its settings file %1 (%2). It starts "
                           "with the default settings and will not save them.")
                            .arg(settingsPath_, loaded.unreadable));
        saveFailureShown_ = true;
    } else if (loaded.firstRun) {
        FirstRun(options.programPath.isEmpty() ? QCoreApplication::applicationFilePath()
                                               : options.programPath);
    }
    UpdateJournalLabels();
    UpdateFavouriteMenus();
    mdetails_->setChecked(settings_.DetailsPane);

    // The form's size, or what the texts need where that is more; resizable from there.
    resize(minimumSizeHint());
    PlaceWindow();

    // The paths given to the program, else the process's working directory, else the home
    // directory, without a message.
    const bool opened = !options.paths.isEmpty() && OpenPaths(options.paths);
    QByteArray start =
        options.startDirectory.isEmpty() ? WorkingDirectory() : options.startDirectory;
    if (!opened && (start.isEmpty() || !SetDirectory(start, false))) {
        if (!SetDirectory(HomeDirectory(), false))
            SetDirectory("/", false);
    }
    ++settings_.NumberOfRuns;
}

void MainWindow::FirstRun(const QString& programPath)
{
    prompt_.Information(FirstRunWelcomeText(), FirstRunWelcomeTitle());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString entryError = WriteDirectoryEntry(programPath);
    if (!entryError.isEmpty())
        prompt_.Message(
            tr("Velmora could not add itself to the file manager's menu (%1).").arg(entryError));
    settings_ =
        FirstRunSettings(QDateTime::currentDateTime(), QFile::decodeName(WorkingDirectory()),
                         QDir::homePath(), settings_.left, settings_.top);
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
    if (settings_.CenterOrSave == 1) {
        CenterWindow();
        return;
    }
    // No check against the screen: the user chose this place.
    move(settings_.left / kTwipsPerPixel, settings_.top / kTwipsPerPixel);
}

void MainWindow::CenterWindow()
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect s = screen->geometry();
    const QSize size = frameGeometry().size();
    move(s.x() + (s.width() - size.width()) / 2, s.y() + (s.height() - size.height()) / 2);
}

void MainWindow::PlaceAtPicture(double xTwips, double yTwips)
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const int innerW = int(std::lround(picScreen_->width() * double(kTwipsPerPixel)));
    const int innerH = int(std::lround(picScreen_->height() * double(kTwipsPerPixel)));
    if (innerW <= 0 || innerH <= 0)
        return;
    const long px = std::lround(xTwips * 100) / innerW;
    const long py = std::lround(yTwips * 100) / innerH;
    const QRect s = screen->geometry();
    const QSize size = frameGeometry().size();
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
        label->setText(path.trimmed().isEmpty() ? inactive : active);
    };
    set(etat2_, settings_.LogFile, tr("Log file active"), tr("Log file not active"));
    set(etat3_, settings_.batch, tr("Batch file active"), tr("Batch file not active"));
    set(etat1_, settings_.UndoFile, tr("Undo file active"), tr("Undo file not active"));
}

void MainWindow::UpdateFavouriteMenus()
{
    actions_->SetFavourites(settings_.Favourites);
}

void MainWindow::SetPanel(int panel, const QString& text)
{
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
    if (!error.isEmpty() && !saveFailureShown_) {
        saveFailureShown_ = true;
        prompt_.Message(tr("Velmora could not save its settings: %1. Changes made in this "
                           "session will not be kept.")
                            .arg(error));
    }
}

// ---- The file browser ----

void MainWindow::FillVolumes()
{
    QList<QByteArray> roots;
    QStringList labels;
    const auto add = [&](const QStorageInfo& info) {
        if (!info.isValid())
            return;
        const QByteArray root = QFile::encodeName(info.rootPath());
        if (root.isEmpty() || roots.contains(root))
            return;
        roots << root;
        labels << info.name();
    };
    add(QStorageInfo::root());
    QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
    std::sort(volumes.begin(), volumes.end(), [](const QStorageInfo& a, const QStorageInfo& b) {
        return a.rootPath() < b.rootPath();
    });
    for (const QStorageInfo& info : volumes)
        if (info.isReady())
            add(info);
    if (!currentDir_.isEmpty())
        add(QStorageInfo(QFile::decodeName(currentDir_)));

    const QSignalBlocker block(Drive1_);
    Drive1_->clear();
    int current = 0;
    int best = -1;
    for (int i = 0; i < roots.size(); ++i) {
        QString text = ShownName(NameFromBytes(roots.at(i)));
        if (!labels.at(i).isEmpty())
            text += QStringLiteral("  [") + labels.at(i) + QLatin1Char(']');
        Drive1_->addItem(text, roots.at(i));
        if (IsUnder(currentDir_, roots.at(i)) && int(roots.at(i).size()) > best) {
            best = int(roots.at(i).size());
            current = i;
        }
    }
    Drive1_->setCurrentIndex(current);
}

void MainWindow::FillDirectoryTree()
{
    const QSignalBlocker block(Dir1_);
    Dir1_->clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);

    auto* item = new QTreeWidgetItem(Dir1_, QStringList(QStringLiteral("/")));
    item->setData(0, Qt::UserRole, QByteArray("/"));
    item->setIcon(0, open);
    QByteArray path;
    for (const QByteArray& part : currentDir_.split('/')) {
        if (part.isEmpty())
            continue;
        path += '/' + part;
        item = new QTreeWidgetItem(item, QStringList(ShownName(NameFromBytes(part))));
        item->setData(0, Qt::UserRole, path);
        item->setIcon(0, open);
    }
    QTreeWidgetItem* current = item;
    for (const DirEntry& sub : ReadSubdirectories(currentDir_, settings_.hidden)) {
        auto* child = new QTreeWidgetItem(current, QStringList(ShownName(sub.name)));
        child->setData(0, Qt::UserRole, JoinPath(currentDir_, sub.raw));
        child->setIcon(0, closed);
    }
    Dir1_->expandAll();
    Dir1_->setCurrentItem(current);
    Dir1_->scrollToItem(current, QAbstractItemView::EnsureVisible);
}

void MainWindow::Dir1_Activated(QTreeWidgetItem* item)
{
    if (item)
        SetDirectory(item->data(0, Qt::UserRole).toByteArray());
}

void MainWindow::Drive1_Change(int index)
{
    if (running_ || index < 0)
        return;
    const QByteArray root = Drive1_->itemData(index).toByteArray();
    const QByteArray last = lastDirOnVolume_.value(root, root);
    if (SetDirectory(last, false) || SetDirectory(root, false))
        return;
    prompt_.Message(tr("Error - This drive is unavailable !"));
    FillVolumes();
}

bool MainWindow::SetDirectory(const QByteArray& directory, bool report)
{
    if (running_ || directory.isEmpty())
        return false;
    const QByteArray dir = CleanPath(directory);
    QString problem;
    if (!IsDirectory(dir))
        problem = tr("it does not exist");
    else if (::access(dir.constData(), R_OK | X_OK) != 0)
        problem = QString::fromLocal8Bit(std::strerror(errno));
    if (!problem.isEmpty()) {
        if (report)
            prompt_.Message(tr("The directory %1 cannot be opened: %2.")
                                .arg(ShownName(NameFromBytes(dir)), problem));
        return false;
    }
    currentDir_ = dir;
    model_->ClearEditedNames();
    FillVolumes();
    lastDirOnVolume_.insert(Drive1_->currentData().toByteArray(), dir);
    FillDirectoryTree();
    LoadFileList();
    status_->SetPanel(4, QStringLiteral("0"));
    ClearUndoRecord();
    mundo_->setEnabled(false);
    return true;
}

void MainWindow::LoadFileList()
{
    DirectoryFilter filter;
    filter.pattern = Combo5_->currentText();
    filter.hidden = settings_.hidden;
    filter.system = settings_.system;
    filter.readonly = settings_.readonly;
    model_->SetEntries(ReadDirectory(currentDir_, filter), currentDir_);
    status_->SetPanel(3, QString::number(model_->Count()));
    planner_->Request();
}

void MainWindow::ApplyFileFilters()
{
    LoadFileList();
}

void MainWindow::RefreshFileList()
{
    if (!running_ && !IsDirectory(currentDir_)) {
        // Removed or unmounted meanwhile: show what is left of its path.
        const QByteArray gone = currentDir_;
        QByteArray up = gone;
        do
            up = DirectoryOf(up);
        while (up != "/" && !IsDirectory(up));
        prompt_.Message(
            tr("The directory %1 no longer exists.").arg(ShownName(NameFromBytes(gone))));
        if (SetDirectory(up, false))
            return;
    }
    LoadFileList();
    status_->SetPanel(4, QStringLiteral("0"));
}

void MainWindow::RefreshAll()
{
    FillVolumes();
    RefreshFileList();
    FillDirectoryTree();
}

void MainWindow::Combo5_Change(const QString&)
{
    LoadFileList(); // the list reloads with nothing selected; panel 4 keeps its text
}

// ---- Selection ----

std::vector<char> MainWindow::SelectedRows() const
{
    std::vector<char> rows(size_t(model_->Count()), 0);
    for (const QItemSelectionRange& range : File1_->selectionModel()->selection()) {
        if (range.left() != 0)
            continue; // a row counts by its name's cell
        for (int r = range.top(); r <= range.bottom(); ++r)
            if (r >= 0 && size_t(r) < rows.size())
                rows[size_t(r)] = 1;
    }
    return rows;
}

void MainWindow::ApplySelection(const std::vector<char>& rows)
{
    QItemSelectionModel* sm = File1_->selectionModel();
    sm->clearSelection();
    QItemSelection selection;
    const int n = int(rows.size());
    const int last = model_->columnCount() - 1;
    for (int r = 0; r < n;) {
        if (!rows[size_t(r)]) {
            ++r;
            continue;
        }
        int end = r;
        while (end + 1 < n && rows[size_t(end + 1)])
            ++end;
        selection.append(QItemSelectionRange(model_->index(r, 0), model_->index(end, last)));
        r = end + 1;
    }
    if (!selection.isEmpty())
        sm->select(selection, QItemSelectionModel::Select);
}

int MainWindow::CountSelected() const
{
    int count = 0;
    for (const QItemSelectionRange& range : File1_->selectionModel()->selection()) {
        if (range.left() == 0) // a row counts by its name's cell
            count += range.height();
    }
    return count;
}

void MainWindow::SetSelectedCountPanel()
{
    status_->SetPanel(4, QString::number(CountSelected()));
}

NewNamePlanner::Input MainWindow::PlanInput()
{
    NewNamePlanner::Input in;
    if (running_) {
        in.keep = true;
        return in;
    }
    const std::vector<char> selected = SelectedRows();
    const QList<DirEntry>& entries = model_->Entries();
    for (size_t i = 0; i < selected.size() && i < size_t(entries.size()); ++i) {
        if (selected[i]) {
            in.choices.names << entries.at(qsizetype(i)).raw;
            in.rows.push_back(int(i));
        }
    }
    if (in.rows.empty())
        return in;
    const CapturedRules captured = capture_ ? capture_() : ruleEditor_->Capture();
    if (!captured.ok) {
        in.refusal = captured.message;
        return in;
    }
    in.ok = true;
    // What names the files get, and nothing else: no journals, no hooks.
    QList<QByteArray> names = std::move(in.choices.names);
    in.choices = ChoicesFrom(settings_, currentDir_);
    in.choices.settings = RunSettings{};
    in.choices.settings.CopyRename = settings_.CopyRename;
    in.choices.names = std::move(names);
    in.choices.rules = captured.rules;
    in.choices.editedNames = model_->EditedNames();
    return in;
}

void MainWindow::File1_Click()
{
    if (!bSelecting_)
        SetSelectedCountPanel();
    planner_->Request();
}

void MainWindow::Command1_Click()
{
    bSelecting_ = true;
    File1_->setUpdatesEnabled(false);
    QItemSelectionModel* sm = File1_->selectionModel();
    sm->clearSelection();
    if (model_->Count() > 0)
        sm->select(QItemSelection(model_->index(0, 0),
                                  model_->index(model_->Count() - 1, model_->columnCount() - 1)),
                   QItemSelectionModel::Select);
    status_->SetPanel(4, QString::number(model_->Count()));
    File1_->setUpdatesEnabled(true);
    bSelecting_ = false;
}

void MainWindow::Command2_Click()
{
    bSelecting_ = true;
    File1_->selectionModel()->clearSelection();
    status_->SetPanel(4, QStringLiteral("0"));
    bSelecting_ = false;
}

void MainWindow::Command4_Click()
{
    bSelecting_ = true;
    File1_->setUpdatesEnabled(false);
    std::vector<char> rows = SelectedRows();
    for (char& r : rows)
        r = !r;
    ApplySelection(rows);
    File1_->setUpdatesEnabled(true);
    bSelecting_ = false;
}

void MainWindow::Command9_Click()
{
    const std::optional<QString> answer =
        prompt_.Input(tr("Enter step for selection"), tr("Step"), QStringLiteral("2"));
    if (!answer || answer->isEmpty())
        return;
    const NumberReading step = ReadNumberBox(*answer, tr("Step"));
    if (!step.ok || step.value < 1) {
        prompt_.Message(tr("The step must be a whole number from 1 to 32767."));
        return;
    }
    bSelecting_ = true;
    File1_->setUpdatesEnabled(false);
    std::vector<char> rows = SelectedRows();
    for (size_t i = 0; i < rows.size(); i += size_t(step.value))
        rows[i] = 1;
    ApplySelection(rows);
    File1_->setUpdatesEnabled(true);
    bSelecting_ = false;
}

void MainWindow::DropFiles(const QList<QByteArray>& paths)
{
    if (paths.isEmpty())
        return;
    List1_ = paths;
    const QByteArray dir = CleanPath(DirectoryOf(CleanPath(paths.first())));
    if (dir != currentDir_ && !SetDirectory(dir))
        return;
    if (model_->Count() == paths.size()) {
        Command1_Click();
        return;
    }
    std::vector<char> rows = SelectedRows();
    for (const QByteArray& path : paths) {
        const int row = model_->FindName(FileNameOf(CleanPath(path)));
        if (row >= 0)
            rows[size_t(row)] = 1;
    }
    bSelecting_ = true;
    ApplySelection(rows);
    bSelecting_ = false;
    SetSelectedCountPanel();
}

// ---- Manual renaming, favourites, leaving ----

void MainWindow::Command5_Click()
{
    if (running_)
        return;
    const int n = CountSelected();
    if (n == 0) {
        prompt_.Message(tr("You must select files before renaming them !"));
        return;
    }
    RunController& controller = Controller();
    const std::vector<char> rows = SelectedRows();
    const QList<DirEntry> entries = model_->Entries();
    int k = 0;
    for (size_t i = 0; i < rows.size() && i < size_t(entries.size()); ++i) {
        if (!rows[i])
            continue;
        ++k;
        const QString name = entries.at(qsizetype(i)).name;
        const Prompt::WalkAnswer reply = prompt_.InputInWalk(tr("Rename ") + ShownName(name),
                                                             tr("File %1/%2").arg(k).arg(n), name);
        if (reply.kind == Prompt::WalkAnswer::Stop)
            break;
        // Cancel, or a blank answer, skips this file.
        const std::optional<QString> answer = reply.text;
        if (reply.kind == Prompt::WalkAnswer::Cancel || answer->trimmed().isEmpty() ||
            *answer == name)
            continue;
        controller.RenameManually(currentDir_, name, *answer, prompt_);
    }
    RefreshFileList();
    status_->SetPanel(1, tr("Ok"));
    controller.EndManualRenaming(currentDir_, n);
    StoreStatistics(*controller.Statistics(), settings_);
}

void MainWindow::madddirectory_Click()
{
    // Not trimmed: a blank at the end of a directory's name is part of it.
    if (AddFavourite(settings_.Favourites, NameFromBytes(currentDir_)) ==
        AddFavouriteResult::Duplicate) {
        QApplication::beep();
        prompt_.Message(tr("This directory is already in your favourites"));
        return;
    }
    UpdateFavouriteMenus();
}

void MainWindow::menufav_Click(int index)
{
    const QString slot = settings_.Favourites.value(index);
    if (IsEmptySlot(slot) || running_)
        return;
    GoToFavourite(slot);
}

void MainWindow::ClearUndoRecord()
{
    if (controller_)
        controller_->ForgetUndo();
}

void MainWindow::mend_Click()
{
    if (running_) {
        exitPending_ = true;
        RequestRunStop();
        return;
    }
    SaveNow();
    exiting_ = true;
    close();
    QCoreApplication::quit();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (running_) {
        // The run is on this window's stack: stop it, then close.
        closePending_ = true;
        RequestRunStop();
        event->ignore();
        return;
    }
    if (!exiting_) {
        const QPoint at = pos();
        settings_.left = at.x() * kTwipsPerPixel;
        settings_.top = at.y() * kTwipsPerPixel;
        SaveNow();
    }
    if (preview_)
        preview_->deleteLater();
    event->accept();
}

// ---- Keys and drops ----

void MainWindow::Form_KeyUp(int key)
{
    bSelecting_ = false;
    if (key == Qt::Key_Escape && running_)
        RequestRunStop();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && !key->isAutoRepeat() &&
            (widget->window() == this || (preview_ && widget->window() == preview_)))
            Form_KeyUp(key->key());
        break;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
        if (watched == File1_->viewport()) {
            auto* drag = static_cast<QDropEvent*>(event);
            if (!DroppedPaths(drag->mimeData()).isEmpty()) {
                drag->setDropAction(Qt::CopyAction);
                drag->accept();
            } else {
                drag->ignore();
            }
            return true;
        }
        break;
    case QEvent::Drop:
        if (watched == File1_->viewport()) {
            auto* drop = static_cast<QDropEvent*>(event);
            const QList<QByteArray> paths = DroppedPaths(drop->mimeData());
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            // Leave the drag's own event handling before any message box.
            QTimer::singleShot(0, this, [this, paths]() { DropFiles(paths); });
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The right button changes neither the selection nor the current entry.
        if (watched == File1_->viewport() &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
            return true;
        break;
    case QEvent::MouseButtonRelease:
        if (watched == File1_->viewport() &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            if (!running_)
                mcontextuel_->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            return true;
        }
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::ShowDetails(bool shown)
{
    settings_.DetailsPane = shown;
    details_->setVisible(shown);
    if (mdetails_->isChecked() != shown)
        mdetails_->setChecked(shown);
    UpdateDetails(true);
}

void MainWindow::UpdateDetails(bool reread)
{
    if (details_->isHidden()) {
        if (!details_->CurrentPath().isEmpty())
            details_->ShowFile(QByteArray(), QString());
        return;
    }
    const QModelIndex current = File1_->currentIndex();
    const int row = current.isValid() ? current.row() : -1;
    const QByteArray path =
        row >= 0 && row < model_->Count() ? JoinPath(currentDir_, model_->Raw(row)) : QByteArray();
    if (!reread && path == details_->CurrentPath())
        return;
    const QString shown =
        path.isEmpty()
            ? QString()
            : model_->data(model_->index(row, FileListModel::NameColumn), Qt::DisplayRole)
                  .toString();
    details_->ShowFile(path, shown);
}
