-- What the clerks wrote about some concepts.
INSERT INTO CPTD (CONCEPTO, TIPO, CODIGO_GRUPO, DESCRIPCION_GRUPO, CRITERIO, FORMULA) VALUES
  ('1001', 'DG', 'PAGO', 'Días que se pagan',
   'Se paga por los días trabajados del periodo, sobre meses de 30 días. No cuentan las vacaciones, las incapacidades ni las licencias.',
   'Sueldo mensual / 30 * días trabajados'),
  ('1001', 'DG', 'CAMBIO', 'Cambio de sueldo dentro del periodo',
   'Cada tramo del periodo se liquida con el sueldo que estaba vigente.', 'Suma de los tramos'),
  ('1010', 'DG', 'DERECHO', 'Quién lo recibe',
   'Quienes devengan hasta dos salarios mínimos, en proporción a los días trabajados.',
   'Auxilio mensual / 30 * días trabajados'),
  ('1101', 'DG', 'LIMITE', 'Horas autorizadas', 'A lo sumo dos horas al día y doce a la semana.',
   'Valor de la hora * 1.25 * horas'),
  ('1501', 'DG', 'PAGO', 'Fechas de pago', 'La mitad a más tardar el 30 de junio y la otra mitad el 20 de diciembre.',
   'Salario base * días del semestre / 360'),
  ('2001', 'DG', 'BASE', 'Ingreso base de cotización',
   'Los pagos salariales, sin el auxilio de transporte. Del salario integral se toma el 70 %.', 'Base * 0.04');
UPDATE CPTD SET CDGCIA = '01', USUARIO = 'MGOMEZ', FECHA_MDF = '2024-01-15 09:30:00.00';

-- The help documents of the most used policies.
INSERT INTO DCM (APLICACION, CLAVE, TEXTO) VALUES
  ('PRAVU', 'SUELD', 'Sueldo por días trabajados

Paga el sueldo del empleado por los días del periodo, sobre meses de 30 días, y lo multiplica por el factor del concepto.

Descuenta los días de vacaciones, incapacidad y licencia, que se pagan con sus propios conceptos.'),
  ('PRAVU', 'AUXTR', 'Auxilio de transporte

Paga el valor por defecto del concepto, en proporción a los días trabajados, a quienes devengan hasta dos salarios mínimos.'),
  ('PRAVU', 'HEXTR', 'Horas extras y recargos

Multiplica las horas reportadas por el valor de la hora ordinaria y por el factor del concepto: 1.25 para la extra diurna, 1.75 para la nocturna y 0.35 para el recargo nocturno.'),
  ('PRAVU', 'PRIMA', 'Prima de servicios

Paga quince días de salario por semestre, o su proporción. La base incluye el auxilio de transporte y el promedio de los pagos variables.'),
  ('PRAVU', 'SEGSO', 'Aportes a la seguridad social

Descuenta el factor del concepto sobre el ingreso base de cotización, que va de uno a veinticinco salarios mínimos.');
