/*
 * Shows the main menu, a window of commands grouped in sections, and opens the procedure behind
 * the one chosen. The table of sections drives everything: the layout, the commands' names, their
 * handlers and the order in which the arrow keys visit them. Opening a procedure takes the gate,
 * asks whether the user is refused and only then calls the module; an error is shown and the menu
 * stays open. The session must exist before the menu is built, since the window reads the user and
 * the database's location while it is laid out.
 */
#include "host/menu.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "host/session.h"
#include "quira/security.h"
#include "storage/database.h"
#include "vanto/globals.h"
#include "vanto/tables/neighbours.h"
#include "vanto/window_manager.h"
#include "windows/dialogs.h"

namespace pravu {
namespace {

struct Item {
  std::string text;
  std::string tip;
  std::string procedure;
  Arguments arguments;
};

// Six sections of three commands, two sections to a column, make three columns of six commands.
// Move relies on each column having the same number.
constexpr int kItemsInSection = 3;
constexpr int kSectionsInColumn = 2;

struct Section {
  std::string caption;
  Icon icon;
  std::array<Item, kItemsInSection> items;
};

// Column by column.
// clang-format off
const auto kSections = std::to_array<Section>({
    {"Conceptos", Icon::Calculator, {{
        {"&Conceptos de nómina", "Con sus variables y sus cuentas", "PVU:BRWCPT"},
        {"&Variables por empleado", "Definiciones y valores de cada empleado", "PVU:BRWVEP"},
        {"Procesos del c&ierre", "Lo que se ejecuta al cerrar un periodo", "PVU:BRWPCI"}}}},
    {"Distribución e informes", Icon::Chart, {{
        {"&Distribución de nómina", "Reglas para repartir el costo", "PVU:BRWDNOM"},
        {"&Agrupaciones de cuentas", "Grupos contables de la compañía", "PRAVU:BRWCUG"},
        {"Clasificación de in&formes", "Orden y rangos de los informes", "PRAVU:WINCLA"}}}},
    {"Horarios", Icon::Clock, {{
        {"&Horarios y sus conceptos", "Cada horario con los conceptos que paga", "PVU:BRWHOR_HCP"},
        {"Re&glas por horario", "Pagos por horario y clase de día", "PVU:BRWHCP"},
        {"Lista de h&orarios", "Horas de entrada y de salida", "PVU:BRWHOR"}}}},
    {"Catálogos", Icon::Book, {{
        {"&Turnos", "Grupos de turno", "PVU:BRWTUR"},
        {"Motivos de &retiro", "Causas de terminación del contrato", "PVU:BRWMTR"},
        {"Tipos de coti&zante", "Aportes a la seguridad social", "PRAVU:BRWTCOT"}}}},
    {"Parámetros", Icon::Tools, {{
        {"&Parámetros del sistema", "Vacaciones, retención y salario integral", "PVU:FRMVSY"},
        {"Códigos de &envío", "El envío de cada clase de novedad", "PVU:ENVIOS"},
        {"Varia&bles del trabajador", "Títulos de las variables genéricas", "PVU:FRMDVT"}}}},
    {"Depuración", Icon::Monitor, {{
        {"Li&quidaciones periódicas", "Activa o desactiva Lqd:Debug", "PRAVU:WINCPTDEBUG", {"Lqd:Debug"}},
        {"&Liquidaciones definitivas", "Activa o desactiva ldf:Debug", "PRAVU:WINCPTDEBUG", {"ldf:Debug"}},
        {"Co&nsolidaciones", "Activa o desactiva Pmc:Debug", "PRAVU:WINCPTDEBUG", {"Pmc:Debug"}}}}},
});
// clang-format on

std::string NameOf(const Item& item) {
  // The argument keeps names distinct where items share a procedure: three of them open
  // PRAVU:WINCPTDEBUG, and the first becomes ?PRAVU:WINCPTDEBUG:Lqd:Debug.
  return "?" + item.procedure + (item.arguments.empty() ? "" : ":" + item.arguments.front());
}

Controls Columns() {
  Controls columns;
  for (int place = 0; const Section& section : kSections) {
    Controls commands;
    for (const Item& item : section.items) {
      commands.push_back(Button(NameOf(item), item.text).Tip(item.tip).As(Control::Role::Command));
    }
    // Places 0, 2 and 4 begin a column. The first section always does, so back() below has a
    // column to return.
    if (place++ % kSectionsInColumn == 0) columns.push_back(Column());
    columns.back().children.push_back(Group("", Row(Symbol(section.icon), Heading(section.caption)), commands));
  }
  return columns;
}

class Menu : public WindowManager {
 public:
  explicit Menu(const LoadedModule& module) : WindowManager("PRAVU"), module_(module) {
    Layout("PRAVU " + std::string(Version()) + " · Configuración de nómina",  //
           Row(Heading("").Name("?Company"), Stretch(), Label("Usuario: " + GLO.USUARIO.AsText()).Name("?User")),
           Row(Columns()),
           Row(Label("Base de datos: " + storage::Location()).Name("?Database"), Stretch(),
               CloseButton("?Close", "&Salir")));
    HideStatusBar();
    for (const Section& section : kSections) {
      for (const Item& item : section.items) {
        // Holding the item by reference works because it belongs to kSections, which lasts as long
        // as the program.
        OnAccepted(NameOf(item), [this, &item] { Open(item); });
        // Stored in the table's order, down each column and then on to the next, which is what
        // makes one step Up or Down and six steps Left or Right. The controls must keep their
        // addresses from here on.
        commands_.push_back(&Find(NameOf(item)));
      }
    }
    constexpr int kColumn = kItemsInSection * kSectionsInColumn;
    OnKey(Key::Up, [this] { Move(-1); });
    OnKey(Key::Down, [this] { Move(1); });
    OnKey(Key::Left, [this] { Move(-kColumn); });
    OnKey(Key::Right, [this] { Move(kColumn); });
  }

 private:
  Level Init() override {
    // The description is read only after Find has succeeded; for an unknown company the heading
    // shows the code alone.
    const std::string name = EPR.Find({GLO.CIAUSR.AsText()}) ? " · " + EPR.DESCRIPCION.AsText() : "";
    Find("?Company").text = "Compañía " + GLO.CIAUSR.AsText() + name;
    return Level::Continue;
  }

  void Move(int places) {
    // Signed, because a step back may go below zero before count is added.
    const auto count = std::ssize(commands_);
    const auto from = std::ranges::find(commands_, Focused()) - commands_.begin();
    // Wraps round at both ends. Of 18 commands, Left from 2 gives (2 - 6 + 18) % 18 = 14, the same
    // row of the last column, and Up from 0 gives 17. If the focus is on none of them, from is 18,
    // so Down goes to 1 and Up to 17.
    Focus(*commands_[(from + places + count) % count]);
  }

  void Open(const Item& item) {
    // Moves the focus to the chosen command and redraws before the call, which may keep control
    // until the procedure ends.
    Focus(NameOf(item));
    Redraw();
    try {
      // Held for this one procedure. It is released on leaving the try, so it is no longer held
      // while the message below waits for the user.
      const SharedGate gate;
      if (const auto refusal = Refusal(item.procedure)) throw std::runtime_error(*refusal);
      module_.Call(item.procedure, Request::None, item.arguments);
    } catch (const std::runtime_error& error) {
      Message(error.what(), "PRAVU", Icon::Exclamation);
    }
  }

  // Only a reference, so the module must outlive the menu.
  const LoadedModule& module_;
  std::vector<const Control*> commands_;
};

}  // namespace

void RunMenu(const LoadedModule& module) { Menu(module).Run(); }

}  // namespace pravu
